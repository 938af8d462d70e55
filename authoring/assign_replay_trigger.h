#pragma once
#include "engine/scene/registry.h"

// Puts the replay trigger on the fourth-last piece of its track root, on its first per-frame call
// (editor-time), then removes itself.
class Assign_Replay_Trigger : public eng::Component {
public:
    eng::ResourceRef Prefab_Replay;

    static void describe(eng::ClassBuilder<Assign_Replay_Trigger>& c);

protected:
    void on_update() override;
};
