/*
 * Logs the active scene's name on the component's first frame if SceneType is Auto; Manual logs
 * nothing.
 */
#include "services/analytics_code.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

MG_COMPONENT(AnalyticsCode) {
    // Limits the field to the enum's values, 0 and 1.
    c.field(MG_F(SceneType))
        .range(static_cast<int>(Scene_Type::Auto), static_cast<int>(Scene_Type::Manual));
}

void AnalyticsCode::on_first_frame() {
    if (SceneType == Scene_Type::Auto) world().log().info(world().scenes().active_scene_name());
}
