#pragma once
#include <algorithm>

#include "engine/scene/registry.h"
// Puts the catch object 1 unit below the lowest piece pivot of its track root (never above -1),
// on its first per-frame call (editor-time), then removes itself.
class Assign_Fall_Detector : public eng::Component {
public:
    eng::ResourceRef Prefab_FD;

    static void describe(eng::ClassBuilder<Assign_Fall_Detector>& c);

protected:
    void on_update() override;
};
