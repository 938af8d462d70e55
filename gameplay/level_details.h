#pragma once
#include "engine/scene/component.h"

// One course's credit values, reached through the course's Track_Data.
class Level_Details : public eng::Component {
public:
    int Full_Credits = 0;  // first completion of this course
    int Half_Credits = 0;  // every later completion

    static void describe(eng::ClassBuilder<Level_Details>& c);
};
