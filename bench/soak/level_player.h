#pragma once
#include <string>

class Input_Control;
class ShotPlanner;
class SoakSession;

// Plays one level the way a player does, from the loading screen's tap prompt to the completed
// or failed panel: taps the prompt, skips the course flight with the back key, closes the first
// run's hint, then shoots with the shoot button and the sweeping power bar until a panel opens.
// Aiming turns the aim pivot directly (a drag on the direction handle turns it the same way).
class LevelPlayer {
public:
    enum class End {
        Completed,  // the completed panel is up
        Failed,     // the failed panel is up
        BallLost,   // a ball neither rested nor was put back within the limit
        Hung,       // the level stopped answering; `reason` says where
    };

    struct LostBall {
        int level = 0;
        int shot = 0;
        std::string shot_kind;
        float power = 0.0f;
        std::string where;  // the ball when the limit ran out
    };

    struct Outcome {
        End end = End::Hung;
        int shots = 0;
        std::string reason;  // when it hung
        LostBall lost;       // when a ball was lost
    };

    // Game seconds a shot's ball has to rest or be put back (and again after a put-back).
    static constexpr double kRestLimit = 20.0;

    LevelPlayer(SoakSession& session, ShotPlanner& planner)
        : session_(session), planner_(planner) {}

    Outcome play(int level);

private:
    // Waits for the shot button with the ball at rest, closing the hint and declining the video
    // offer when they show.
    bool ready_to_shoot(Input_Control& control);
    // Charges the power bar to about `power` and plays the shot; false when the bar never got
    // there or the shot was not taken.
    bool shoot(Input_Control& control, float yaw, float power);
    // After a shot: the ball's rest, the hole or a panel. False when the ball did neither in time.
    bool settle(Input_Control& control);

    SoakSession& session_;
    ShotPlanner& planner_;
};
