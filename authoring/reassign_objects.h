#pragma once
#include "engine/scene/registry.h"

// Moves its object's pivot onto its model: the object ends at the first renderer's local point
// (-1.5, 0, 0), the renderer below it again, on its first per-frame call (editor-time); then
// removes itself.
class ReAssign_Objects : public eng::Component {
public:
    static void describe(eng::ClassBuilder<ReAssign_Objects>& c);

protected:
    void on_update() override;
};
