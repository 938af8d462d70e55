/*
 * Registers the image's scene fields and keeps the fill fraction within 0..1 on both write and
 * read, because the registered field can take a value without passing through the setter.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/registry.h"

namespace eng {

namespace {
float clamp_fill(float v) {
    // NaN is tested first, since clamping would not bring it into range.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

MG_COMPONENT(Image) {
    c.field(MG_F(sprite))
        .field(MG_F(color))
        .field(MG_F(fill_method))
        .range(0, 2)
        .field(MG_F(fill_origin))
        .range(0, 1)
        .field(MG_F(fill_amount))
        .field(MG_F(raycast_target));
}

float Image::get_fill_amount() const {
    return clamp_fill(fill_amount);
}
void Image::set_fill_amount(float amount) {
    fill_amount = clamp_fill(amount);
}

}  // namespace eng
