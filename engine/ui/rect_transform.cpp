#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/ui_layout.h"
#include "engine/scene/registry.h"

namespace eng {

MG_COMPONENT(RectTransform) {
    c.field(MG_F(anchor_min))
        .field(MG_F(anchor_max))
        .field(MG_F(pivot))
        .field(MG_F(size))
        .field(MG_F(position));
}

void RectTransform::on_create() {
    // Widgets copied in at run time get their place at once, not one frame late.
    apply_layout(parent_rect_of(transform()));
}

void RectTransform::apply_layout(const UiRect& parent) {
    float ax0 = parent.x + anchor_min.x * parent.width,
          ay0 = parent.y + anchor_min.y * parent.height;
    float ax1 = parent.x + anchor_max.x * parent.width,
          ay1 = parent.y + anchor_max.y * parent.height;
    float width = (ax1 - ax0) + size.x, height = (ay1 - ay0) + size.y;
    Vec3 ref{ax0 + pivot.x * (ax1 - ax0), ay0 + pivot.y * (ay1 - ay0), 0};

    Vec3 local = transform().local_position();
    if (laid_out_ && local != written_local_)
        position = {local.x - ref.x, local.y - ref.y, local.z};
    Vec3 placed{ref.x + position.x, ref.y + position.y, position.z};
    if (!laid_out_ || placed != local) transform().set_local_position(placed);
    written_local_ = transform().local_position();
    laid_out_ = true;

    width = std::max(width, 0.0f), height = std::max(height, 0.0f);
    rect_ = {-pivot.x * width, -pivot.y * height, width, height};
}

}  // namespace eng
