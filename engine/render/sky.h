#pragma once
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"

namespace eng {

// The backdrop behind everything: a vertical gradient from `bottom` below the horizon through
// `horizon` to `top` overhead, optionally with a panorama texture over it (u around the
// horizon, v from the horizon (0) to straight up (1); its alpha blends over the gradient). The
// renderer uses the first active, enabled one; without any, the camera's clear colour shows.
class Sky : public Component {
public:
    Color top{0.28f, 0.52f, 0.86f};
    Color horizon{0.78f, 0.88f, 0.96f};
    Color bottom{0.55f, 0.62f, 0.66f};
    ResourceRef texture;

    static void describe(ClassBuilder<Sky>& c);
};

}  // namespace eng
