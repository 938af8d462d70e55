#pragma once
#include "engine/scene/component.h"

// A per-scene marker: in Auto mode it prints the name of the scene now loaded, once per entry.
class AnalyticsCode : public eng::Component {
public:
    enum class Scene_Type { Auto = 0, Manual = 1 };
    Scene_Type SceneType = Scene_Type::Auto;

    static void describe(eng::ClassBuilder<AnalyticsCode>& c);

protected:
    void on_first_frame() override;
};
