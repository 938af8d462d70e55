#pragma once
#include <cstdint>

namespace eng {

// The engine's clock, advanced once per frame by World::step_frame. All values in seconds.
struct TimeState {
    float delta = 0.0f;           // scaled frame time: unscaled_delta * time_scale
    float unscaled_delta = 0.0f;  // the frame's real duration, clamped to maximum_delta
    float time_scale = 1.0f;      // 0 stops physics steps, scaled time and delayed calls
    double time = 0.0;            // scaled time since start-up
    double real_time_since_startup = 0.0;
    float fixed_delta = 0.02f;          // one physics step of scaled time
    float maximum_delta = 1.0f / 3.0f;  // a longer frame counts as this long (no stall spiral)
    uint64_t frame_count = 0;
    bool in_physics_step = false;
};

}  // namespace eng
