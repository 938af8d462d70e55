#include "menus/never_sleep_script.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/system/system_services.h"

void NeverSleepScript::on_create() {
    if (instance.alive() && instance.get() != this) {
        world().destroy(object());
        return;
    }
    instance = this;
    object().mark_survives_scene_change();
}

void NeverSleepScript::on_first_frame() {
    // A copy on its way out still gets its first frame before the end-of-frame destruction.
    if (object().is_destroy_pending()) return;
    if (auto* services = world().find_system<eng::SystemServices>())
        services->set_screen_sleep_timeout(eng::SystemServices::kNeverSleep);
}

MG_COMPONENT(NeverSleepScript) {}
