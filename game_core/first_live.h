#pragma once
#include "engine/scene/world.h"

namespace game_core {

// The first live component that implements `Seam` (an interface of this folder), on an active
// object first, else on an inactive one; nullptr when the loaded scenes have none.
template <class Seam>
Seam* first_live(const eng::World& world) {
    if (Seam* active = world.find_first_component<Seam>()) return active;
    return world.find_first_component<Seam>(true);
}

}  // namespace game_core
