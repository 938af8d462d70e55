#pragma once
// The objects Replay_System works on, without the rest of the course: the ball with its body and
// collider, the aim pivot that follows it with a trail child, the overlay and the main camera
// carrying the replay. Stepped at 60 frames per second; the test rolls the ball by hand.
#include "camera/ball_follow.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/object.h"
#include "replay/replay_system.h"
#include "tests/kit/ball_rig.h"
#include "tests/kit/test_world.h"

class ReplayTestRig {
public:
    explicit ReplayTestRig(float frame_rate = 10.0f, float delta_multiplayer = 2.0f) {
        eng::World& w = t.world();
        const kit::BallRig rig = kit::ball_and_pivot(w);
        ball = rig.ball;
        body = ball->add_component<eng::RigidBody>();
        collider = ball->add_component<eng::SphereCollider>();
        pivot = rig.pivot;
        follow = pivot->add_component<Ball_Follow>();
        follow->Target_Ball = ball;
        trail = w.create_object("Trail", &pivot->transform()).add_component<eng::TrailRenderer>();
        overlay = &w.create_object("Canvas_Replay");
        overlay->set_active(false);
        eng::Object& camera = w.create_object("Main Camera", &pivot->transform());
        camera.set_tag("MainCamera");
        replay = camera.add_component<Replay_System>();
        replay->Ball = ball;
        replay->Cam = pivot;
        replay->Canvas_Replay = overlay;
        replay->Frame_Rate = frame_rate;
        replay->Delta_Multiplayer = delta_multiplayer;
        t.frames(1);
    }

    // One frame of the ball rolling along +X and spinning about X; the pivot follows it.
    void roll(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++rolled;
            ball->transform().set_position({0.05f * rolled, 0.0f, 0.0f});
            ball->transform().set_rotation(eng::Quat::from_euler(9.0f * rolled, 0.0f, 0.0f));
            pivot->transform().set_rotation(eng::Quat::from_euler(0.0f, 2.0f * rolled, 0.0f));
            t.frames(1);
        }
    }
    // Starts the recording, rolls until `samples` are taken, then stops it between samples.
    void record(int samples, int frames_per_sample) {
        replay->Start_Recording_Replay();
        roll((samples - 1) * frames_per_sample + 1);
        replay->Stop_Recording_Replay();
    }

    kit::TestWorld t;
    eng::Object* ball = nullptr;
    eng::RigidBody* body = nullptr;
    eng::SphereCollider* collider = nullptr;
    eng::Object* pivot = nullptr;
    Ball_Follow* follow = nullptr;
    eng::TrailRenderer* trail = nullptr;
    eng::Object* overlay = nullptr;
    Replay_System* replay = nullptr;
    int rolled = 0;
};
