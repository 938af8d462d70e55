#pragma once
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/spline/spline_follower.h"
#include "game_core/walkthrough.h"

// Starts, watches and ends the walkthrough: the main camera rides the walkthrough rig (this
// object, carried along the course's curve by its SplineFollower) pitched 25 degrees down, until
// the follower has come to the end of the curve or the back key (Escape) is released. Then the
// curve object goes and the intro transition on the "Cam_UI" object takes over.
//
// States: waiting (from the first frame), running (Enable_Walkthrough), ended. Nothing leads
// back from ended; Enable_Walkthrough only starts a waiting walkthrough and the end comes once.
class Check_Cam_Path : public eng::Component, public game_core::Walkthrough {
public:
    eng::Handle<eng::SplineFollower> SA;  // replaced on the first frame by the rig's own follower
    eng::Handle<eng::Object> Cam_UI;      // carries Camera_Animation
    eng::Handle<eng::Object> Instantiated_Canvas;  // the walkthrough canvas with the speed button

    void Enable_Walkthrough();
    void End_Walkthrough();

    bool holds_back_key() const override;

    static void describe(eng::ClassBuilder<Check_Cam_Path>& c);

protected:
    void on_first_frame() override;
    void on_update() override;

private:
    enum class State { Waiting, Running, Ended };
    State state_ = State::Waiting;
    uint64_t ended_on_back_key_ = UINT64_MAX;  // the frame in which the back key ended the flight
};
