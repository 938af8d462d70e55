/*
 * Fills the text label on its own object with the stored level number, and does nothing if the
 * object has no such label.
 */
#include "menus/tap_level_label.h"

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game_core/saved_keys.h"
#include "engine/scene/registry.h"

MG_COMPONENT(Tap_Level_Label) {}

// Reading on enable rather than once on the first frame picks up a level chosen since the last
// showing.
void Tap_Level_Label::on_enable() {
    if (auto* label = object().get_component<eng::Text>())
        label->text = "Level " + std::to_string(saved_keys::read(world().settings(),
                                                                 saved_keys::Selected_Level));
}
