#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

// A frame-rate label at the bottom-left of the screen, refreshed every `updateInterval` seconds
// of real time (so it keeps counting while the game is paused). With `Follow_Setting` the label
// shows only while the setting "Show_Fps" is 1 (off by default; `--show-fps` turns it on), read
// at each refresh, so a change shows within a refresh.
class ShowFps : public eng::Component {
public:
    eng::Handle<eng::Text> gui;  // made on the first refresh
    float updateInterval = 1.0f;
    double lastInterval = 0.0;  // real time since start-up at the last refresh
    int frames = 0;
    bool Follow_Setting = false;  // designer-set

    static void describe(eng::ClassBuilder<ShowFps>& c);

    // "16.7ms 60.00FPS": milliseconds with one decimal, frames per second with two, run together.
    static std::string label(float fps);

protected:
    void on_first_frame() override;
    void on_update() override;
    void on_disable() override;

private:
    void make_label();
    void drop_label();
    bool wanted() const;
};
