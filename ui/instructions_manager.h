#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/registry.h"

// The first-run hint: once the player has closed it, it never shows again.
class Instructions_Manager : public eng::Component {
public:
    eng::Handle<eng::Object> PowerBar;  // the hint's power-bar element

    void Hide_Instruction();

    static void describe(eng::ClassBuilder<Instructions_Manager>& c) {
        c.field("PowerBar", &Instructions_Manager::PowerBar).op("Hide_Instruction", &Instructions_Manager::Hide_Instruction);
    }

protected:
    void on_create() override;
};
