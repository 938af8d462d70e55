#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float clamp_fill(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void Image::describe(ClassBuilder<Image>& c) {
    c.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fill_method", &Image::fill_method)
        .field("fill_origin", &Image::fill_origin)
        .field("fill_amount", &Image::fill_amount)
        .field("raycast_target", &Image::raycast_target);
}

float Image::get_fill_amount() const {
    return clamp_fill(fill_amount);
}
void Image::set_fill_amount(float amount) {
    fill_amount = clamp_fill(amount);
}

}  // namespace eng
