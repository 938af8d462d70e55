/*
 * Picks the water a scene shows from a saved number. Check_Solution offers the button for the
 * variant not in use and, for variant 2, hides the scene's own water and schedules Load_Water. The
 * two Set operations only hide their button and save the number, so the running scene keeps its
 * water.
 */
#include "course/water_solutions.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game_core/saved_keys.h"

namespace {
// Handles that give no object are skipped, so a scene may leave a button or the water unset.
void set_active(const eng::Handle<eng::Object>& o, bool active) {
    if (eng::Object* obj = o.get()) obj->set_active(active);
}
}  // namespace

MG_COMPONENT(Water_Solutions) {
    c.field(MG_F(Button_Sol_1))
        .field(MG_F(Button_Sol_2))
        .field(MG_F(Water_Only))
        .field(MG_F(Child_Water))
        .op(MG_F(Check_Solution))
        .op(MG_F(Load_Water))
        .op(MG_F(Set_Solution_1))
        .op(MG_F(Set_Solution_2));
}

void Water_Solutions::on_first_frame() {
    invoke("Check_Solution", 0.3f);
}

void Water_Solutions::Check_Solution() {
    // Only 1 selects the scene's own water; every other stored number takes the path below, just
    // as 2 does.
    if (saved_keys::read(world().settings(), saved_keys::Solution_Number) == 1) {
        set_active(Button_Sol_2, true);
        set_active(Button_Sol_1, false);
        return;
    }
    set_active(Button_Sol_2, false);
    set_active(Button_Sol_1, true);
    set_active(Child_Water, false);
    invoke("Load_Water", 0.1f);
}

void Water_Solutions::Load_Water() {
    // A missing template is reported by the resources as a content error naming it.
    if (!Water_Only.empty()) world().resources().instantiate_at_own_pose(world(), Water_Only.name);
}

void Water_Solutions::Set_Solution_1() {
    set_active(Button_Sol_1, false);
    saved_keys::write(world().settings(), saved_keys::Solution_Number, 1);
}

void Water_Solutions::Set_Solution_2() {
    set_active(Button_Sol_2, false);
    saved_keys::write(world().settings(), saved_keys::Solution_Number, 2);
}
