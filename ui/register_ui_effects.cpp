/*
 * Adds four interface component types to the global registry, each under a string equal to its
 * class name.
 */
#include "ui/register_ui_effects.h"

#include "engine/scene/registry.h"
#include "ui/blink_text.h"
#include "ui/button_blink.h"
#include "ui/instructions_manager.h"
#include "ui/show_fps.h"

void register_ui_effects_types() {
    auto& r = eng::Registry::global();
    r.add<Blink_Text>("Blink_Text");
    r.add<Button_Blink>("Button_Blink");
    r.add<Instructions_Manager>("Instructions_Manager");
    r.add<ShowFps>("ShowFps");
}
