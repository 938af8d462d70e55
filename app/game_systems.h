#pragma once
#include "engine/ads/stand_in_video_service.h"

namespace eng {
class Engine;
struct ScriptHooks;
}

// The engine services every run of the game has, in stepping order: physics, interface events,
// device services, rewarded videos (our stand-in, doing what `ads` says) and sound. `headless`
// runs with no sound device and no video card on screen.
void add_game_systems(eng::Engine& engine, bool headless, eng::StandInAdsMode ads = eng::StandInAdsMode::Ready);

// How automation scripts reach the interface (click, drag).
void add_interface_hooks(eng::ScriptHooks& hooks);
