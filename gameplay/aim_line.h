#pragma once
#include <vector>

#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

class Input_Control;

// The shot line on the ground: a row of dots from past the aim arrow along the aim pivot's
// forward direction, up to the first wall in the way or `Max_Length`, with a bar across the
// line where a wall stops it. It sits on a child of the aim pivot, so it turns with the aim in
// the frame the handle moves (it is laid out after every frame's updates), and it is shown
// exactly while Input_Control's aim arrow is: hidden while the ball moves, from the shot to the
// next rest. While the power bar swings, its reach follows the power.
//
// The trace walks the ground in steps of `Spacing`: a ray at the ball's centre height looks for
// a wall over each step (a surface facing mostly up, a ramp, is climbed instead), and a ray down
// finds the ground under the next dot, so the dots follow ramps and stop at the course's edge.
// Rays skip triggers and the ball. Cost: two ray casts per step, about 50 per frame.
class Aim_Line : public eng::Component {
public:
    // Designer-set.
    eng::Handle<eng::Object> Dot;        // the dot drawn at each step; copied at the first frame
    eng::Handle<eng::Object> Stop_Mark;  // a bar across the line where a wall stops it
    float Max_Length = 3.0f;             // metres from the ball's centre, unblocked, full power
    float Start_Gap = 0.7f;              // metres from the ball's centre to the first dot
    float Spacing = 0.12f;               // metres between dots
    float Wall_Gap = 0.1f;               // metres kept from a wall (the ball's radius)
    float Lift = 0.012f;                 // metres of the dots above the ground

    // Run-time state, written every frame.
    float Length = 0.0f;   // metres from the ball to the last dot shown, 0 while hidden
    bool Blocked = false;  // a wall ends the line before its reach
    int Dots_Shown = 0;
    eng::Handle<Input_Control> Control;  // on the object tagged "Cam_UI"
    eng::Handle<eng::Object> Ball;       // the object tagged "ball"

    static void describe(eng::ClassBuilder<Aim_Line>& c);

protected:
    void on_first_frame() override;
    void on_late_update() override;

private:
    bool wanted() const;
    float reach() const;
    void show_dots(int count);
    void hide();

    std::vector<eng::Handle<eng::Object>> dots_;  // Dot and its copies, nearest first
};
