#include "ui/blink_text.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

void Blink_Text::describe(eng::ClassBuilder<Blink_Text>& c) {
    c.field("Max_Col", &Blink_Text::Max_Col)
        .field("Min_Col", &Blink_Text::Min_Col)
        .field("Col_Blank", &Blink_Text::Col_Blank)
        .field("Start_On_Start", &Blink_Text::Start_On_Start)
        .field("Speed", &Blink_Text::Speed)
        .field("Im", &Blink_Text::Im)
        .field("Activate", &Blink_Text::Activate)
        .field("Dir", &Blink_Text::Dir)
        .op("Start_Blink", &Blink_Text::Start_Blink)
        .op("Stop_Blink", &Blink_Text::Stop_Blink);
}

void Blink_Text::show(eng::Color c) {
    if (eng::Text* label = Im.get()) label->color = c;
}

void Blink_Text::on_first_frame() {
    set_enabled(false);
    Im = object().get_component<eng::Text>();
    show(Col_Blank);
    if (Start_On_Start) Start_Blink();
}

void Blink_Text::Start_Blink() {
    Dir = 0;
    set_enabled(true);
    show(Min_Col);
    Activate = true;
}

void Blink_Text::Stop_Blink() {
    set_enabled(false);
    Activate = false;
    show(Col_Blank);
}

void Blink_Text::on_update() {
    eng::Text* label = Im.get();
    if (!Activate || !label) return;
    float t = std::clamp(Speed * world().time().delta, 0.0f, 1.0f);
    if (Dir == 0) {
        label->color = eng::lerp(label->color, Max_Col, t);
        if (label->color.a >= Max_Col.a - 0.05f) Dir = 1;
    } else {
        label->color = eng::lerp(label->color, Min_Col, t);
        if (label->color.a <= Min_Col.a + 0.05f) Dir = 0;
    }
}
