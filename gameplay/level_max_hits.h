#pragma once
#include <vector>

#include "engine/scene/component.h"

// The shot allowance of every level, on the course scene's main camera: entry i is level i + 1.
class Level_Max_Hits : public eng::Component {
public:
    std::vector<int> levelHits;

    static void describe(eng::ClassBuilder<Level_Max_Hits>& c);
};
