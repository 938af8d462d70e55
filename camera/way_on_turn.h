#pragma once
#include "camera/course_way.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

class Input_Control;
class Camera_Animation;

// On the aim pivot, beside Ball_Follow: each time the ball comes to rest in play, the pivot (and
// the play camera riding on it, and the aim) turns smoothly to face the way on, so the player
// looks where the course goes instead of where the last shot went. The way on is the hole when
// it is in sight within `Hole_Sight` metres, else the point of the walkthrough curve
// `Look_Ahead` metres beyond the ball. A heading that would leave the view on a wall closer than
// `Wall_Clearance` metres is swung (at most 50 degrees) to the nearest one that does not, or
// aimed at a nearer point of the way (past a bend's corner); with walls close all round, the
// most open heading within a right angle of the way on. A heading from which the resting camera
// would see the ball through something the occluder fading leaves solid (an obstacle, a hill)
// is passed over the same way, unless no heading near the way on sees it.
//
// The turn waits for the intro glide, never runs while the player drags the handle or the power
// bar is up (either ends it where it is: the player's aim wins), and stops with the level.
class Way_On_Turn : public eng::Component {
public:
    // Designer-set.
    float Turn_Time = 0.6f;       // seconds from the rest heading to the way on
    float Look_Ahead = 2.0f;      // metres along the curve
    float Hole_Sight = 6.0f;      // metres: a hole in sight this close is the way on
    float Wall_Clearance = 1.0f;  // metres of open course the view keeps ahead of the ball

    // Run-time state.
    bool Turning = false;
    float Turn_From = 0.0f;  // pivot yaw, degrees
    float Turn_To = 0.0f;
    float Turn_Clock = 0.0f;  // seconds into the turn
    eng::Handle<eng::Object> Ball;
    eng::Handle<Input_Control> Control;

    // The heading, in degrees of yaw, the pivot turns to for a ball resting at the ball's place.
    float way_on_yaw();
    // The level's way, read while the walkthrough curve is there (it goes when the flight ends).
    const Course_Way& way() const { return way_; }

    static void describe(eng::ClassBuilder<Way_On_Turn>& c);

protected:
    void on_first_frame() override;
    void on_update() override;

private:
    bool in_play() const;
    // Metres of open course from the ball along `yaw`, up to Wall_Clearance.
    float room(float yaw) const;
    // Whether the resting camera for the heading `yaw` sees the ball: nothing the occluder
    // fading leaves solid stands between them.
    bool ball_seen(float yaw) const;
    // The heading nearest `yaw` (within 50 degrees) with Wall_Clearance of room and, if
    // `sight`, the ball in sight.
    bool open_near(float yaw, bool sight, float* found) const;

    Course_Way way_;
    bool ball_moved_ = false;
};
