#pragma once
#include "engine/scene/component.h"

// What the level manager tells the course scene's tracking (services' Extra_Tracking): how the
// level ended. Declared here so the gameplay library reaches it without depending on the
// services built on top of it.
class Level_Tracker : public eng::Component {
public:
    // The completed panel opens.
    virtual void OnCompleting() = 0;
    // The failed panel opens.
    virtual void OnFailing() = 0;

    static void describe(eng::ClassBuilder<Level_Tracker>& c);
};
