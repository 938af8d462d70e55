#pragma once
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game_core/replay_control.h"

namespace eng {
class Object;
}

// Records the ball's closing flight (ball rotation, aim pivot position and rotation, one sample
// per Frame_Delay of scaled time) and, once the level has ended, plays it back on a loop behind
// the result panel by driving the real ball and pivot. Sits on the course scene's main camera.
//
// Timeline after Stop_Recording_Replay: 1 s to Prepare_Replay (snap to the closing shot's first
// sample, Start_Index, overlay shown),
// 0.3 s to Play_Replay (trail on), 1 s to the first Play_Replay_Now, then one step per
// Frame_Delay; 1 s after the last step Prepare_Replay runs again. The operation names are those
// the delayed calls use.
class Replay_System : public eng::Component, public game_core::ReplayControl {
public:
    enum class Replay_Status : int {
        NotActive = 0,
        Recording = 1,
        RecordingStopped = 2,
        ReadyToPlay = 3,
        Playing = 4,
        PlayingStopped = 5,  // nothing sets it; kept so stored values keep their meaning
    };

    // At most this many samples are kept; later ones are dropped while the chain goes on.
    static constexpr int kMaxSamples = 1000;

    eng::Handle<eng::Object> Ball;
    eng::Handle<eng::Object> Cam;  // the aim pivot: Ball_Follow, a trail renderer, the play camera
    float Frame_Rate = 0.0f;       // samples per second
    int Current_Index = 0;         // the next sample to play
    float Frame_Delay = 0.0f;      // seconds of scaled time between samples
    Replay_Status replayStatus = Replay_Status::NotActive;
    std::vector<eng::Quat> Ball_Rotation;
    std::vector<eng::Vec3> Cam_Pos;
    std::vector<eng::Quat> Cam_Rotation;
    eng::Quat Target_Ball_Rotation;
    eng::Vec3 Target_Cam_Pos;
    eng::Quat Target_Cam_Rotation;
    // Playback smoothing: fraction per second for the rotations, world units per second for the
    // position.
    float Delta_Multiplayer = 0.0f;
    int Max_Frames = 0;  // samples to play, fixed when recording stops
    int Num_frames = 0;  // samples taken, capped at kMaxSamples
    eng::Handle<eng::Object> Canvas_Replay;
    bool isRecorded = false;
    // Where each pass of the loop starts: the closing shot's first sample, the last one before
    // the ball set off on its final run (a recording also holds the wait before that shot, up to
    // 33 s of a still ball). Worked out when recording stops.
    int Start_Index = 0;
    // Degrees of pitch the main camera takes for the replay (0: as it is), so the ball it
    // follows sits in the upper half of the view, clear of the result card below.
    float Replay_Pitch = 0.0f;

    // The closing shot's first sample of a recording: the last sample of the last stillness as
    // long as a rest (kRestSamples in a row, each within kStillMetres of the one before) before
    // the run that ends the recording, trailing still samples (the ball in the cup, at rest)
    // left aside; 0 when the recording has no such stillness.
    static int closing_shot_start(const std::vector<eng::Vec3>& positions, int count);
    static constexpr float kStillMetres = 0.002f;
    static constexpr int kRestSamples = 6;  // 0.2 s at 30 samples a second: the rest rule's time

    void Start_Recording_Replay();
    void Store_Replay_Data();
    void Stop_Recording_Replay();
    void Prepare_Replay();
    void Play_Replay();
    void Play_Replay_Now();

    void start_recording() override { Start_Recording_Replay(); }
    void stop_recording() override { Stop_Recording_Replay(); }

    static void describe(eng::ClassBuilder<Replay_System>& c);

protected:
    void on_first_frame() override;
    void on_update() override;

private:
    // Samples that can be played: never more than were stored.
    int playable_samples() const;
    void set_trail_enabled(bool enabled) const;
    void disable_ball_follow() const;
    void make_ball_kinematic() const;
    void aim_at_sample(int index);
};
