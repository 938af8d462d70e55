#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

class Input_Control;

// On the aim pivot: while the player holds the look button (`Button`), or keeps two fingers on
// the screen, the play camera rises in `Rise_Time` seconds from its resting pose behind the ball
// to a view from straight above that holds the whole course (its way and hole, with `Margin`
// to spare), turned as the aim is so that "up" on the screen is still the way the ball would
// go; let go and it comes back down the same way, ending exactly on the resting pose.
// The course's size comes from the Way_On_Turn beside it. Only in play: not during the intro, a
// replay, or once the level is over.
class Look_Ahead : public eng::Component {
public:
    // Designer-set.
    eng::Handle<eng::Object> Button;  // an interface button; held while pressed
    eng::Handle<eng::Object> Target;  // the resting pose marker ("Cam_Target"), found if empty
    float Rise_Time = 0.5f;           // seconds up, and again down
    float Margin = 1.15f;             // share of the course's size the view holds

    // Run-time state.
    float Rise = 0.0f;  // 0 at the resting pose, 1 at the high view
    bool Held = false;
    eng::Handle<Input_Control> Control;

    // The high view's place for the aim pivot's current yaw.
    eng::Vec3 high_position() const;

    static void describe(eng::ClassBuilder<Look_Ahead>& c);

protected:
    void on_first_frame() override;
    void on_late_update() override;

private:
    bool held() const;
    bool in_play() const;
};
