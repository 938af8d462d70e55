#pragma once
#include "engine/scene/component.h"
#include "engine/scene/object.h"

// Marks its own object to survive scene changes, on its first frame.
class DontDestroy_OnLOad : public eng::Component {
public:
    static void describe(eng::ClassBuilder<DontDestroy_OnLOad>& c);

protected:
    void on_first_frame() override { object().mark_survives_scene_change(); }
};
