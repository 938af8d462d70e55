/*
 * Adds the spline component types to the global registry, each under a text name that matches its
 * class name.
 */
#include "engine/spline/register_spline_types.h"

#include "engine/scene/registry.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_follower.h"
#include "engine/spline/spline_node.h"

namespace eng {

void register_spline_types() {
    Registry& r = Registry::global();
    r.add<Spline>("Spline");
    r.add<SplineNode>("SplineNode");
    r.add<SplineFollower>("SplineFollower");
}

}  // namespace eng
