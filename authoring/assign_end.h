#pragma once
#include "engine/scene/registry.h"

// Makes the first active object named "End" its piece's exit marker (My_Ends entry 0), on its
// first per-frame call (editor-time), then removes itself.
class Assign_End : public eng::Component {
public:
    static void describe(eng::ClassBuilder<Assign_End>& c);

protected:
    void on_update() override;
};
