#pragma once
#include "engine/scene/field_types.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"

namespace eng {
class World;
}

// What both sound switches do: the engine's global volume 1 or 0 for everything at once, the
// choice remembered under "Audio_Status", the button showing it.
namespace sound_switch {

// On exactly when the stored value is 1 (default 1).
bool stored_on(eng::World& world);
// Sets the global volume and the button's picture; does not store.
void apply(eng::World& world, bool on, const eng::Handle<eng::Image>& button,
           const eng::ResourceRef& on_sprite, const eng::ResourceRef& off_sprite);
// Stores and saves the choice.
void store(eng::World& world, bool on);
// The global volume now (1 with no sound system).
float global_volume(eng::World& world);

}  // namespace sound_switch
