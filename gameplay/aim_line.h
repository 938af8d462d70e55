#pragma once
#include <vector>

#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

class Input_Control;

// The shot line on the ground: a row of dots from past the aim arrow along the aim pivot's
// forward direction, up to the first wall in the way or `Max_Length`, with a bar across the
// line where a wall stops it and then `Bounce_Length` of dots the way the ball would go off that
// wall. It sits on a child of the aim pivot, so it turns with the aim in the frame the handle
// moves (it is laid out after every frame's updates), and it is shown exactly while
// Input_Control's aim arrow is: hidden while the ball moves, from the shot to the next rest.
// While the power bar swings, its reach follows the power from `Min_Length` up, so it never
// shrinks away. A wall nearer than the arrow's tip starts the dots at `Near_Gap` instead, so
// the line still shows where it meets the wall and bounces. Its materials draw on top of the
// scene: no wall hides it.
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
    float Min_Length = 2.0f;             // metres of reach at the bottom of the power bar
    float Near_Gap = 0.25f;              // metres to the first dot when a wall is that near
    float Bounce_Length = 0.8f;          // metres of dots off the first wall

    // Run-time state, written every frame.
    float Length = 0.0f;   // metres from the ball to the last dot shown, 0 while hidden
    bool Blocked = false;  // a wall ends the line before its reach
    int Dots_Shown = 0;
    int Bounce_Dots = 0;                 // of Dots_Shown, those past the wall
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
    struct Trace {
        std::vector<eng::Vec3> centres;  // the ball's centre at each step, on the ground
        float travelled = 0.0f;          // metres to the last centre
        bool blocked = false;
        eng::Vec3 stop;    // where the ball's centre meets the wall
        eng::Vec3 normal;  // the wall's, horizontal
    };
    Trace trace(eng::Vec3 from, eng::Vec3 direction, float limit) const;

    std::vector<eng::Handle<eng::Object>> dots_;  // Dot and its copies, nearest first
};
