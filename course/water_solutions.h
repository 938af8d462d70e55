#pragma once
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"
#include "engine/scene/handle.h"

// Shows the water variant stored in "Solution_Number" (1: the scene's own water, otherwise a copy
// of the stand-alone water template) and offers a button for the other one. A choice is stored at
// once and shows at the next load of the scene.
class Water_Solutions : public eng::Component {
public:
    eng::Handle<eng::Object> Button_Sol_1;  // chooses variant 1
    eng::Handle<eng::Object> Button_Sol_2;  // chooses variant 2
    eng::ResourceRef Water_Only;            // template of variant 2's water, placed at its own pose
    eng::Handle<eng::Object> Child_Water;   // variant 1's water, part of the scene

    // Delayed call "Check_Solution", 0.3 s after the first frame.
    void Check_Solution();
    // Delayed call "Load_Water": places the copy of the water template.
    void Load_Water();
    // The buttons' actions.
    void Set_Solution_1();
    void Set_Solution_2();

    static void describe(eng::ClassBuilder<Water_Solutions>& c);

protected:
    void on_first_frame() override;
};
