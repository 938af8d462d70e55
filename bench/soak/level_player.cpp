#include "bench/soak/level_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/soak/shot_planner.h"
#include "bench/soak/soak_session.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "gameplay/input_control.h"

namespace {

constexpr double kScreenLimit = 30.0;  // game seconds for a screen or panel to come up
constexpr int kShotGuard = 60;         // no allowance is this long; past it the level hangs

bool ball_sleeping(Input_Control& control) {
    eng::Object* ball = control.Ball.get();
    auto* body = ball ? ball->get_component<eng::RigidBody>() : nullptr;
    return body && body->is_sleeping();
}

// Where the ball is and how fast it goes, for the report.
std::string ball_state(Input_Control& control) {
    eng::Object* ball = control.Ball.get();
    if (!ball) return "no ball";
    eng::Vec3 p = ball->transform().position();
    auto* body = ball->get_component<eng::RigidBody>();
    char text[96];
    std::snprintf(text, sizeof text, "ball at (%.2f, %.2f, %.2f), %.2f m/s", p.x, p.y, p.z,
                  body ? body->velocity().length() : 0.0f);
    return text;
}

void aim(Input_Control& control, float yaw) {
    if (eng::Object* pivot = control.Ball_Follower.get())
        pivot->transform().set_euler_angles({0, yaw, 0});
}

}  // namespace

bool LevelPlayer::ready_to_shoot(Input_Control& control) {
    return session_.wait_for(
        [&] {
            if (session_.on_screen("Button_Hint_OK")) session_.tap("Button_Hint_OK", 0);
            // The two-shots-left video offer: declined, so the allowance stays the course's own.
            if (session_.on_screen("Button_Close_Prompt")) session_.tap("Button_Close_Prompt", 0);
            return session_.on_screen("Shoot_Button") && ball_sleeping(control) &&
                   !control.Do_Check && control.Shoot_Count == 0;
        },
        kScreenLimit);
}

bool LevelPlayer::shoot(Input_Control& control, float yaw, float power) {
    int hits = control.Required_hits;
    // Below the least power a second press plays no shot: a gentle tap is the least a shot is.
    power = std::max(power, control.Min_Power + 0.01f);
    aim(control, yaw);
    // A bar left charging by a tap the ball's waking refused goes on from where it is.
    if (control.Shoot_Count == 0 && !session_.tap("Shoot_Button", 0)) return false;
    if (control.Shoot_Count != 1) return false;
    // The bar sweeps up from 0.1 to 0.99 and back down to 0.01: stop when it passes the power.
    float previous = -1.0f;
    bool reached = session_.wait_for(
        [&] {
            eng::Image* bar = control.Image_Power.get();
            if (!bar) return false;
            float fill = bar->get_fill_amount();
            bool passed = previous >= 0 && (previous - power) * (fill - power) <= 0;
            previous = fill;
            return passed;
        },
        8.0);
    if (!reached) return false;
    aim(control, yaw);
    return session_.tap("Shoot_Button", 0) && control.Required_hits == hits + 1;
}

bool LevelPlayer::settle(Input_Control& control) {
    bool put_back = false;
    int listener = session_.log().add_listener([&](const std::string& line) {
        if (line == "Fall Detector") put_back = true;
    });
    bool settled = false;
    for (int round = 0; round < 2 && !settled; ++round) {
        put_back = false;
        int frames = 0;
        settled = session_.wait_for(
            [&] {
                ++frames;
                if (put_back) return true;
                if (control.IsCompleted || session_.on_screen("Button_Menu_Failed")) return true;
                return frames > 30 && ball_sleeping(control) && !control.Do_Check;
            },
            kRestLimit);
        // A put-back ball gets the limit again to come to rest where it was put.
        if (settled && put_back)
            settled = false;
        else
            break;
    }
    session_.log().remove_listener(listener);
    return settled;
}

LevelPlayer::Outcome LevelPlayer::play(int level) {
    Outcome out;
    if (!session_.tap("Button_Screen", kScreenLimit)) {
        out.reason = "the tap screen after the load never came up";
        return out;
    }
    // Read before the flight ends: skipping it takes the walkthrough curve away.
    planner_.start_level(session_.world());
    session_.wait(0.5);
    session_.key("Escape");
    auto* control = session_.world().find_first_component<Input_Control>();
    if (!control || !ready_to_shoot(*control)) {
        out.reason = "no shot could be played after the course flight";
        return out;
    }
    for (int shot = 1; shot <= kShotGuard; ++shot) {
        eng::Object* ball = control->Ball.get();
        if (!ball) {
            out.reason = "the ball is gone";
            return out;
        }
        ShotPlanner::Shot plan = planner_.next(session_.world(), ball->transform().position(),
                                               control->Force_Multiplier);
        // An obstacle can nudge a resting ball between the check and the tap: try again once it
        // rests.
        bool played = false;
        for (int attempt = 0; attempt < 10 && !played; ++attempt) {
            played = shoot(*control, plan.yaw_degrees, plan.power);
            if (!played)
                session_.wait_for([&] { return ball_sleeping(*control) && !control->Do_Check; },
                                  kRestLimit);
        }
        if (!played) {
            out.reason = "shot " + std::to_string(shot) +
                         ": the ball never stayed at rest for the power bar; " +
                         ball_state(*control);
            return out;
        }
        out.shots = shot;
        if (!settle(*control)) {
            out.lost = {level, shot, plan.kind, plan.power, ball_state(*control)};
            out.end = End::BallLost;
            return out;
        }
        if (control->IsCompleted) {
            if (session_.wait_for([&] { return session_.on_screen("Button_Menu_Done"); },
                                  kScreenLimit)) {
                out.end = End::Completed;
            } else {
                out.reason = "the ball holed out but the completed panel never came up";
            }
            return out;
        }
        if (session_.on_screen("Button_Menu_Failed")) {
            out.end = End::Failed;
            return out;
        }
        if (!ready_to_shoot(*control)) {
            out.reason =
                "after shot " + std::to_string(shot) + " the next shot never became possible";
            return out;
        }
    }
    out.reason = "still playing after " + std::to_string(kShotGuard) + " shots";
    return out;
}
