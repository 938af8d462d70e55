#pragma once
#include <string>

namespace eng {

class World;

// Replaces the edited scene (scene 0) by the scene in `text`, in the world's current mode:
// every object goes first, surviving ones too, so nothing of what was there outlives it. Returns
// what is wrong with the text, or "" (the world is then empty, never half built).
std::string rebuild_scene(World& world, const std::string& text);

// Destroys every object of the world at once.
void clear_world(World& world);

}  // namespace eng
