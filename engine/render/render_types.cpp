/*
 * Adds five drawing components to the global registry in one call, each type under the string
 * given beside it.
 */
#include "engine/render/render_types.h"

#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/registry.h"

namespace eng {

void register_render_types() {
    Registry& r = Registry::global();
    r.add<MeshFilter>("MeshFilter");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<Light>("Light");
    r.add<Sky>("Sky");
    r.add<TrailRenderer>("TrailRenderer");
}

}  // namespace eng
