#pragma once

namespace eng {
class Engine;
struct ScriptHooks;
}

// The engine services every run of the game has, in stepping order: physics, interface events,
// device services and sound. `headless` runs with no sound device.
void add_game_systems(eng::Engine& engine, bool headless);

// How automation scripts reach the interface (click, drag).
void add_interface_hooks(eng::ScriptHooks& hooks);
