/*
 * Registers the node marker with an empty field list.
 */
#include "engine/spline/spline_node.h"

#include "engine/scene/registry.h"

namespace eng {

MG_COMPONENT(SplineNode) {}

}  // namespace eng
