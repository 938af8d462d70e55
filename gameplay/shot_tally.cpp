/*
 * Writes the shot line of a result panel from live numbers. Both on_enable and on_update go
 * through refresh(), so the text is right when the panel appears and follows later changes, such
 * as shots granted by a video. The two static functions build the wording from plain numbers and
 * need no scene.
 */
#include "gameplay/shot_tally.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "gameplay/input_control.h"
#include "gameplay/ui_manager.h"

MG_COMPONENT(Shot_Tally) {
    c.field(MG_F(Ran_Out));
}

namespace {
// Singular for exactly 1, so 0 gives "0 shots".
std::string shots(int n) {
    return std::to_string(n) + (n == 1 ? " shot" : " shots");
}
}  // namespace

std::string Shot_Tally::completed_text(int used, int allowance) {
    return std::to_string(used) + " of " + shots(allowance);
}

std::string Shot_Tally::failed_text(int allowance) {
    return allowance == 1 ? "Your 1 shot is used" : "All " + shots(allowance) + " used";
}

void Shot_Tally::on_enable() {
    refresh();
}
void Shot_Tally::on_update() {
    refresh();
}

void Shot_Tally::refresh() {
    eng::Object* cam_ui = world().find_with_tag("Cam_UI");
    if (!cam_ui) return;
    auto* level = cam_ui->get_component<UI_Manager>();
    auto* control = cam_ui->get_component<Input_Control>();
    auto* label = object().get_component<eng::Text>();
    if (!level || !control || !label) return;
    int used = control->Required_hits;
    // Used plus left also counts granted shots: with 3 at first, 2 granted, 4 used and 1 left, it
    // is max(3, 4 + 1) = 5. A negative number left counts as 0, so the allowance does not fall
    // below the shots used.
    int allowance = std::max(level->max_shots(), used + std::max(level->shots_left(), 0));
    label->text = Ran_Out ? failed_text(allowance) : completed_text(used, allowance);
}
