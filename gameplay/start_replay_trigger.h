#pragma once
#include "engine/scene/component.h"

// A volume across the course a few pieces before the hole: once the ball has passed it, the
// shot recording starts at the ball's next rest.
class Start_Replay_Trigger : public eng::Component {
public:
    static void describe(eng::ClassBuilder<Start_Replay_Trigger>& c);

protected:
    void on_trigger_enter(eng::Component& other_collider) override;
};
