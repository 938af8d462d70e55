#pragma once
#include <vector>

#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

// The end markers of a track piece; entry 0 is the exit, where the next piece's pivot goes.
class My_Ends : public eng::Component {
public:
    std::vector<eng::Handle<eng::Object>> Ends;

    static void describe(eng::ClassBuilder<My_Ends>& c);
};
