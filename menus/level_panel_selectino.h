#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

// The five pages of level buttons, one shown at a time. The page arrows wrap between the first
// and the fifth page; the bounds are fixed at five pages, whatever the length of `Panels`.
// Each entry to the menu scene starts on the first page; leaving the level selection for the
// main panel and coming back within a visit keeps the page.
class Level_Panel_Selectino : public eng::Component {
public:
    static constexpr int kLastPanel = 4;

    std::vector<eng::Handle<eng::Object>> Panels;  // the pages, in order
    int Current_Panel = 0;                         // index of the page shown
    eng::Handle<eng::Text> T_Page;                 // optional: "Page N / 5"

    void Next_Panel();
    void Previous_Panel();
    // Shows page Current_Panel and hides the others.
    void Set_Panel();

    static void describe(eng::ClassBuilder<Level_Panel_Selectino>& c);

protected:
    void on_first_frame() override;
};
