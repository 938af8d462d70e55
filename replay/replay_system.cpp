#include "replay/replay_system.h"

#include <algorithm>

#include "camera/ball_follow.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

MG_COMPONENT(Replay_System) {
    c.field(MG_F(Ball))
        .field(MG_F(Cam))
        .field(MG_F(Frame_Rate))
        .unit("Hz")
        .state(MG_F(Current_Index))
        .state(MG_F(Frame_Delay))
        .state(MG_F(replayStatus))
        .range(0, 5)
        .state(MG_F(Ball_Rotation))
        .state(MG_F(Cam_Pos))
        .state(MG_F(Cam_Rotation))
        .state(MG_F(Target_Ball_Rotation))
        .state(MG_F(Target_Cam_Pos))
        .state(MG_F(Target_Cam_Rotation))
        .field(MG_F(Delta_Multiplayer))
        .state(MG_F(Max_Frames))
        .state(MG_F(Num_frames))
        .field(MG_F(Canvas_Replay))
        .state(MG_F(isRecorded))
        .state(MG_F(Start_Index))
        .field(MG_F(Replay_Pitch))
        .unit("degrees")
        .op(MG_F(Start_Recording_Replay))
        .op(MG_F(Store_Replay_Data))
        .op(MG_F(Stop_Recording_Replay))
        .op(MG_F(Prepare_Replay))
        .op(MG_F(Play_Replay))
        .op(MG_F(Play_Replay_Now));
}

void Replay_System::on_first_frame() {
    // Only the pause changes the time scale, and nothing pauses before the first frame, so this
    // is 1 / Frame_Rate in practice.
    Frame_Delay = world().time().time_scale / Frame_Rate;
    replayStatus = Replay_Status::NotActive;
    isRecorded = false;
}

void Replay_System::Start_Recording_Replay() {
    // Once the level has ended the recording is final: a late start would switch playback off
    // and append the replayed pose to the samples being played.
    if (replayStatus >= Replay_Status::RecordingStopped && replayStatus <= Replay_Status::Playing)
        return;
    isRecorded = true;
    replayStatus = Replay_Status::Recording;
    Store_Replay_Data();
}

void Replay_System::Store_Replay_Data() {
    // Called from outside while the chain is pending (the ball passed the replay trigger again
    // and rested): the recording is already running, and a second chain would sample at twice
    // the rate, out of step with playback.
    if (is_invoking("Store_Replay_Data")) return;
    if (Num_frames < kMaxSamples) {
        Num_frames += 1;
        eng::Object* ball = Ball.get();
        eng::Object* pivot = Cam.get();
        Ball_Rotation.push_back(ball ? ball->transform().rotation() : eng::Quat{});
        Cam_Pos.push_back(pivot ? pivot->transform().position() : eng::Vec3{});
        Cam_Rotation.push_back(pivot ? pivot->transform().rotation() : eng::Quat{});
    }
    if (replayStatus == Replay_Status::Recording) invoke("Store_Replay_Data", Frame_Delay);
}

void Replay_System::Stop_Recording_Replay() {
    if (!isRecorded) return;
    // Both result panels can open in one level, and the failure test can fire again while the
    // replay moves the ball; the replay is already under way then, and a second one would run
    // two stepping chains over the same samples.
    if (replayStatus != Replay_Status::Recording) return;
    set_trail_enabled(false);
    replayStatus = Replay_Status::RecordingStopped;
    Max_Frames = int(Cam_Pos.size());
    invoke("Prepare_Replay", 1.0f);
}

void Replay_System::Prepare_Replay() {
    if (Ball_Rotation.empty() || Cam_Pos.empty() || Cam_Rotation.empty())
        return;  // nothing to show
    if (eng::Object* overlay = Canvas_Replay.get()) overlay->set_active(true);
    disable_ball_follow();
    eng::Object* ball = Ball.get();
    eng::Object* pivot = Cam.get();
    if (ball && pivot) ball->transform().set_parent(&pivot->transform(), true);
    if (ball)
        if (auto* collider = ball->get_component<eng::SphereCollider>())
            collider->set_enabled(false);
    replayStatus = Replay_Status::ReadyToPlay;
    make_ball_kinematic();
    if (Replay_Pitch != 0.0f) {
        eng::Vec3 e = transform().local_euler_angles();
        transform().set_local_euler_angles({Replay_Pitch, e.y, e.z});
    }
    Start_Index = closing_shot_start(Cam_Pos, playable_samples());
    aim_at_sample(Start_Index);
    Current_Index = Start_Index;
    invoke("Play_Replay", 0.3f);
}

void Replay_System::Play_Replay() {
    if (Max_Frames < 1) return;
    set_trail_enabled(true);
    invoke("Play_Replay_Now", 1.0f);
    replayStatus = Replay_Status::Playing;
}

int Replay_System::closing_shot_start(const std::vector<eng::Vec3>& positions, int count) {
    count = std::min(count, int(positions.size()));
    auto still = [&](int i) { return (positions[i] - positions[i - 1]).length() < kStillMetres; };
    int i = count - 1;
    while (i > 0 && still(i)) --i;  // the ball at rest at the end (in the cup, or stopped)
    // Back through the closing run to a stillness as long as a rest: a ball that only slows for
    // a moment (at the top of a ramp, a bounce's peak, its roll round the cup) has not rested.
    for (int run = 0; i > 0; --i) {
        run = still(i) ? run + 1 : 0;
        if (run >= kRestSamples) return i + kRestSamples - 1;
    }
    return 0;
}

void Replay_System::Play_Replay_Now() {
    // Only a second stepping chain (a repeated Play_Replay) gets here past the end.
    if (Current_Index < 0 || Current_Index >= playable_samples()) return;
    aim_at_sample(Current_Index);
    Current_Index += 1;
    if (Current_Index < playable_samples())
        invoke("Play_Replay_Now", Frame_Delay);
    else
        invoke("Prepare_Replay", 1.0f);
}

void Replay_System::on_update() {
    eng::Object* ball = Ball.get();
    eng::Object* pivot = Cam.get();
    if (replayStatus == Replay_Status::ReadyToPlay) {
        if (ball) ball->transform().set_rotation(Target_Ball_Rotation);
        if (pivot)
            pivot->transform().set_position_and_rotation(Target_Cam_Pos, Target_Cam_Rotation);
    } else if (replayStatus == Replay_Status::Playing) {
        float step = Delta_Multiplayer * world().time().delta;
        make_ball_kinematic();
        if (ball) {
            eng::Transform& t = ball->transform();
            t.set_rotation(eng::nlerp(t.rotation(), Target_Ball_Rotation, step));
        }
        if (pivot) {
            eng::Transform& t = pivot->transform();
            t.set_position_and_rotation(eng::move_towards(t.position(), Target_Cam_Pos, step),
                                        eng::nlerp(t.rotation(), Target_Cam_Rotation, step));
        }
    }
}

int Replay_System::playable_samples() const {
    size_t stored = std::min({Ball_Rotation.size(), Cam_Pos.size(), Cam_Rotation.size()});
    return std::min(Max_Frames, int(stored));
}

void Replay_System::set_trail_enabled(bool enabled) const {
    if (eng::Object* pivot = Cam.get())
        if (auto* trail = pivot->get_component_in_children<eng::TrailRenderer>(true))
            trail->set_enabled(enabled);
}

void Replay_System::disable_ball_follow() const {
    if (eng::Object* pivot = Cam.get())
        if (auto* follow = pivot->get_component<Ball_Follow>()) follow->set_enabled(false);
}

void Replay_System::make_ball_kinematic() const {
    if (eng::Object* ball = Ball.get())
        if (auto* body = ball->get_component<eng::RigidBody>()) body->set_is_kinematic(true);
}

void Replay_System::aim_at_sample(int index) {
    Target_Ball_Rotation = Ball_Rotation[index];
    Target_Cam_Pos = Cam_Pos[index];
    Target_Cam_Rotation = Cam_Rotation[index];
}
