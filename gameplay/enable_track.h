#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/spline/spline_follower.h"

class UI_Manager;

// At level start: activates the selected course, hands its data to the level's UI_Manager and
// its walkthrough curve to the rig's follower, then removes itself with everything below it.
class Enable_Track : public eng::Component {
public:
    std::vector<eng::Handle<eng::Object>> Tracks;  // the courses in level order
    int Selected_Track = 0;                        // the level number
    eng::Handle<eng::SplineFollower> SA;
    eng::Handle<UI_Manager> UM;

    static void describe(eng::ClassBuilder<Enable_Track>& c);

protected:
    void on_create() override;
};
