#pragma once
#include "engine/scene/component.h"

// The tap screen's name of the level about to start ("Level 12"), on a text label of the tap
// screen: written each time the screen is shown, from the stored "Selected_Level" that the
// level choice saved before the course scene was requested.
class Tap_Level_Label : public eng::Component {
public:
    static void describe(eng::ClassBuilder<Tap_Level_Label>& c);

protected:
    void on_enable() override;
};
