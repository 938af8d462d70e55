#pragma once
#include <vector>

#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

class Input_Control;

// The drop into the hole, celebrated: a burst of `Count` confetti pieces (copies of `Piece`,
// each in a colour of its own) flung up from the ball, tumbling and drifting down for `Life`
// seconds, and, when the level was holed with its first shot, the "Hole in one!" label
// (`Label`) shown over the completed panel. Watches Input_Control.IsCompleted, which the hole
// sets; runs on scaled time, so the pause freezes it. The pieces' paths come from a generator of
// its own: the game's seeded random sequence is left as it was.
class Hole_Celebration : public eng::Component {
public:
    // Designer-set.
    eng::Handle<eng::Object> Piece;  // one confetti piece, inactive; copied at the first frame
    eng::Handle<eng::Object> Label;  // the "Hole in one!" label, inactive
    int Count = 40;
    float Life = 1.8f;     // seconds
    float Speed = 2.6f;    // m/s, the fastest piece's launch
    float Drag = 1.6f;     // 1/s: confetti floats down slowly
    float Gravity = 6.0f;  // m/s^2

    // Run-time state.
    bool Burst = false;
    float Clock = 0.0f;  // seconds since the burst
    bool Hole_In_One = false;
    eng::Handle<Input_Control> Control;

    static void describe(eng::ClassBuilder<Hole_Celebration>& c);

protected:
    void on_first_frame() override;
    void on_update() override;

private:
    void burst();

    struct Flake {
        eng::Handle<eng::Object> object;
        eng::Vec3 velocity;
        eng::Vec3 spin;  // degrees per second about each axis
    };
    std::vector<Flake> flakes_;
    unsigned seed_ = 0x2545F491u;
    float next_unit();  // 0..1
};
