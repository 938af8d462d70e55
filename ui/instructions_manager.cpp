/*
 * One saved key decides whether the hint appears: Hide_Instruction sets it to 1, and on_create
 * removes the object when it finds 1 there.
 */
#include "ui/instructions_manager.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game_core/saved_keys.h"
#include "game_core/scene_refs.h"

void Instructions_Manager::on_create() {
    if (saved_keys::read(world().settings(), saved_keys::Instructions_Shown) != 1) return;
    scene_refs::set_active(PowerBar, false);
    // Destroys this component's own object, so it must stay the last statement.
    world().destroy_immediate(object());
}

void Instructions_Manager::Hide_Instruction() {
    scene_refs::set_active(PowerBar, false);
    object().set_active(false);
    saved_keys::write(world().settings(), saved_keys::Instructions_Shown, 1);
}

MG_COMPONENT(Instructions_Manager) {
        c.field(MG_F(PowerBar)).op(MG_F(Hide_Instruction));
    }
