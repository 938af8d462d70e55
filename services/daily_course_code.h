#pragma once
#include <string>

#include "engine/scene/component.h"

// On the root of a daily course (the game builds one a day into the course scene): the course's
// code, which its analytics events carry in place of a level number.
class Daily_Course_Code : public eng::Component {
public:
    std::string Code;

    static void describe(eng::ClassBuilder<Daily_Course_Code>& c);
};
