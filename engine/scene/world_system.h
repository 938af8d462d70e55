#pragma once

namespace eng {

class World;

// An engine service stepped with the world (physics, interface events, rendering, audio).
// Systems are called in the order they were added.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Start of the frame, before first-frame calls.
    virtual void frame_begin(World&) {}
    // One fixed step of simulation, after the components' on_physics_step. Events found in the
    // step are delivered from here, after the simulation, never from inside it.
    virtual void physics_step(World&, float /*dt*/) {}
    // After physics, before on_update: input-driven events such as clicks.
    virtual void before_update(World&) {}
    // After on_late_update and deferred destruction: drawing, mixing.
    virtual void frame_end(World&) {}
};

}  // namespace eng
