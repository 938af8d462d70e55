#pragma once
#include <vector>

#include "engine/scene/registry.h"

// The piece kit: templates by resource name.
class Track_List : public eng::Component {
public:
    std::vector<eng::ResourceRef> Track_Objs;  // middle pieces
    std::vector<eng::ResourceRef> End_Objss;   // end pieces
    eng::ResourceRef Start_Obj;
    eng::ResourceRef EmptyObject;  // the track root; carries My_Track_Objs

    static void describe(eng::ClassBuilder<Track_List>& c);
};
