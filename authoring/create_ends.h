#pragma once
#include "engine/scene/registry.h"

// Puts its piece's exit marker (My_Ends entry 0) 3 units ahead of the marker's parent, on its
// first per-frame call (editor-time), then removes itself.
class Create_Ends : public eng::Component {
public:
    static void describe(eng::ClassBuilder<Create_Ends>& c);

protected:
    void on_update() override;
};
