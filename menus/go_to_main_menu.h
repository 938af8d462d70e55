#pragma once
#include "engine/scene/component.h"

// The splash's timed hand-over: `Loading_Time` seconds (scaled) after its first frame, scene 1
// is loaded with a blocking load, without the loading controller.
class GoToMainMenu : public eng::Component {
public:
    float Loading_Time = 0.0f;  // seconds

    // Target of the delayed call "Load_Now".
    void Load_Now();

    static void describe(eng::ClassBuilder<GoToMainMenu>& c);

protected:
    void on_first_frame() override { invoke("Load_Now", Loading_Time); }
};
