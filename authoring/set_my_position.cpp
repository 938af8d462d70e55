/*
 * Restores a position from three stored floats keyed by the object's name, the keys Edge_Scanner
 * writes. A missing key counts as 0, so with only X stored as 4 the object lands at (4, 0, 0).
 */
#include "authoring/set_my_position.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"

MG_COMPONENT(Set_My_Position) {
    c.runs_in_editor().field(MG_F(Set_Position));
}

void Set_My_Position::on_update() {
    if (!Set_Position) return;
    eng::SettingsStore& s = world().settings();
    const std::string& n = object().name();
    transform().set_position(
        {s.get_float("X_" + n, 0.0f), s.get_float("Y_" + n, 0.0f), s.get_float("Z_" + n, 0.0f)});
    world().log().info(n + " Position Set!!");
    Set_Position = false;
    set_enabled(false);
}
