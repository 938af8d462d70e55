#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

// The first-run hint: once the player has closed it, it never shows again.
class Instructions_Manager : public eng::Component {
public:
    eng::Handle<eng::Object> PowerBar;  // the hint's power-bar element

    void Hide_Instruction();

    static void describe(eng::ClassBuilder<Instructions_Manager>& c);

protected:
    void on_create() override;
};
