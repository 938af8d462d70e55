#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

// One level button. Its object's name is the level number in decimal (1 to 50): the only tie
// between a button and its level. A PointerHandler on the object binds its click to
// OnPointerClick, which starts the level when the object's Button is interactable.
class Level_Button_Detail : public eng::Component {
public:
    int Scene_Number = 0;  // from the object's name on the first frame; 0 when it is no number
    // Optional: shown when the level has been completed ("Levels_Played" >= the number).
    eng::Handle<eng::Object> Completed_Mark;

    void OnPointerClick();

    static void describe(eng::ClassBuilder<Level_Button_Detail>& c);

    // The level number a button object's name gives: a decimal 1..50, else 0.
    static int level_number(const std::string& name);

protected:
    void on_first_frame() override;
};
