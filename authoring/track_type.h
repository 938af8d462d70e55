#pragma once
#include "engine/scene/registry.h"

// An empty marker on track pieces; nothing refers to it.
class Track_Type : public eng::Component {
public:
    static void describe(eng::ClassBuilder<Track_Type>& c);
};
