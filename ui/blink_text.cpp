/*
 * Eases a label's colour between two ends frame by frame, with `Dir` holding the current
 * direction. Starting and stopping switch both the component and `Activate`, and set the colour at
 * once.
 */
#include "ui/blink_text.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

MG_COMPONENT(Blink_Text) {
    c.field(MG_F(Max_Col))
        .field(MG_F(Min_Col))
        .field(MG_F(Col_Blank))
        .field(MG_F(Start_On_Start))
        .field(MG_F(Speed))
        .unit("1/s")
        .state(MG_F(Im))
        .state(MG_F(Activate))
        .state(MG_F(Dir))
        .op(MG_F(Start_Blink))
        .op(MG_F(Stop_Blink));
}

void Blink_Text::show(eng::Color c) {
    if (eng::Text* label = Im.get()) label->color = c;
}

// The label is looked up before the first show(), which does nothing on an empty handle.
// Start_Blink() comes last, since the disabling and resting colour above would undo it.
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
        // Only alpha decides the turn. Each step covers a fraction of the remaining gap, hence the
        // 0.05 margin: from 0 to 1 with t = 0.1, it turns after 29 frames.
        if (label->color.a >= Max_Col.a - 0.05f) Dir = 1;
    } else {
        label->color = eng::lerp(label->color, Min_Col, t);
        if (label->color.a <= Min_Col.a + 0.05f) Dir = 0;
    }
}
