#pragma once
#include "engine/scene/registry.h"

// Shows how many pieces its track root holds, on every per-frame call (editor-time).
class Set_Hit_Numbers : public eng::Component {
public:
    int C = 0;

    static void describe(eng::ClassBuilder<Set_Hit_Numbers>& c);

protected:
    void on_update() override;
};
