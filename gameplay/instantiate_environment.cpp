/*
 * Creates Env on the first creation step of the run; the class-wide flag is set first, so an empty
 * name also uses up that one turn.
 */
#include "gameplay/instantiate_environment.h"

#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

void Instantiate_Environment::on_create() {
    if (isLoaded) return;
    isLoaded = true;
    if (Env.name.empty()) return;
    world().resources().instantiate_at_own_pose(world(), Env.name);
}

MG_COMPONENT(Instantiate_Environment) {
    c.field(MG_F(Env));
}
