#pragma once
#include "engine/scene/registry.h"

// Moves its object to the position recorded under its name ("X_", "Y_", "Z_" + name) when
// Set_Position is set, then clears it and disables itself (editor-time).
class Set_My_Position : public eng::Component {
public:
    bool Set_Position = false;

    static void describe(eng::ClassBuilder<Set_My_Position>& c);

protected:
    void on_update() override;
};
