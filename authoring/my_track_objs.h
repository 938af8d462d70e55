#pragma once
#include <vector>

#include "engine/scene/registry.h"

// The piece list of a track root, in placement order: 0 the start piece, last the end piece.
class My_Track_Objs : public eng::Component {
public:
    std::vector<eng::Handle<eng::Object>> My_Objs;

    static void describe(eng::ClassBuilder<My_Track_Objs>& c);
};
