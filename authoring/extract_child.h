#pragma once
#include "engine/scene/registry.h"

// Pulls the object of the first active mesh renderer on its own object or below it (depth
// first) out to the top level, inactive, and destroys its own object with everything still below
// it, on its first per-frame call (editor-time).
class Extract_Child : public eng::Component {
public:
    static void describe(eng::ClassBuilder<Extract_Child>& c);

protected:
    void on_update() override;
};
