/*
 * Adds the course components to the global registry, each under a text name equal to its class
 * name. The strings are separate from the C++ identifiers, so renaming a class does not change its
 * registered name, and a new component needs its own line here.
 */
#include "course/register_course_types.h"

#include "course/auto_door.h"
#include "course/blade_rotaion.h"
#include "course/booster.h"
#include "course/jumper.h"
#include "course/portal_script.h"
#include "course/rotor.h"
#include "course/water_solutions.h"
#include "course/water_stable_detector.h"
#include "course/block_data.h"
#include "course/blocking_prevention.h"
#include "course/yanimator.h"
#include "engine/scene/registry.h"

void register_course_types() {
    auto& r = eng::Registry::global();
    r.add<Auto_Door>("Auto_Door");
    r.add<Rotor>("Rotor");
    r.add<Blade_Rotaion>("Blade_Rotaion");
    r.add<YAnimator>("YAnimator");
    r.add<Booster>("Booster");
    r.add<Jumper>("Jumper");
    r.add<Portal_Script>("Portal_Script");
    r.add<Water_Solutions>("Water_Solutions");
    r.add<Water_Stable_Detector>("Water_Stable_Detector");
    r.add<Blocking_Prevention>("Blocking_Prevention");
    r.add<Block_Data>("Block_Data");
}
