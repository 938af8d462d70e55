#pragma once
#include <string>

#include "engine/scene/component.h"

// A result panel's line about the shots, on a text label of the panel: the completed panel says
// how many of the allowance were used ("2 of 3 shots"), the failed panel which allowance ran out
// ("All 3 shots used"). The allowance counts the extra shots a video gave, so the line never
// says more shots were used than there were. Numbers come from the level's UI_Manager and
// Input_Control on the object tagged "Cam_UI"; without them the label keeps its text.
class Shot_Tally : public eng::Component {
public:
    bool Ran_Out = false;  // designer-set: the failed panel's wording

    static std::string completed_text(int used, int allowance);
    static std::string failed_text(int allowance);

    static void describe(eng::ClassBuilder<Shot_Tally>& c);

protected:
    void on_enable() override;
    void on_update() override;

private:
    void refresh();
};
