/*
 * Turns anchors, pivot, size and position into a local position written to the transform and a
 * rect measured from that origin. The position last written is remembered, so the next pass can
 * tell an outside move from its own and fold it into `position`. The safe rect comes last, since
 * it needs both results.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/quat.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_layout.h"

namespace eng {

MG_COMPONENT(RectTransform) {
    c.field(MG_F(anchor_min))
        .field(MG_F(anchor_max))
        .field(MG_F(pivot))
        .field(MG_F(size))
        .unit("canvas units")
        .field(MG_F(position))
        .unit("canvas units");
}

void RectTransform::on_create() {
    // Widgets copied in at run time get their place at once, not one frame late.
    apply_layout(parent_rect_of(transform()), parent_safe_rect_of(transform()));
}

namespace {
// [lo, hi] clamped into [min, max] without turning over.
void clamp_span(float& lo, float& hi, float min, float max) {
    lo = std::clamp(lo, min, max);
    // Bounding by the new `lo` makes a span wholly outside collapse onto the nearest edge:
    // 120..150 in -50..50 gives 50..50.
    hi = std::clamp(hi, lo, max);
}
}  // namespace

void RectTransform::apply_layout(const UiRect& parent, const UiRect& parent_safe) {
    const UiRect& on_x = anchor_min.x == anchor_max.x ? parent_safe : parent;
    const UiRect& on_y = anchor_min.y == anchor_max.y ? parent_safe : parent;
    float ax0 = on_x.x + anchor_min.x * on_x.width, ay0 = on_y.y + anchor_min.y * on_y.height;
    float ax1 = on_x.x + anchor_max.x * on_x.width, ay1 = on_y.y + anchor_max.y * on_y.height;
    float width = (ax1 - ax0) + size.x, height = (ay1 - ay0) + size.y;
    Vec3 ref{ax0 + pivot.x * (ax1 - ax0), ay0 + pivot.y * (ay1 - ay0), 0};

    Vec3 local = transform().local_position();
    // Before the first layout there is nothing to compare with, so the stored `position` wins over
    // the transform.
    if (laid_out_ && local != written_local_)
        position = {local.x - ref.x, local.y - ref.y, local.z};
    Vec3 placed{ref.x + position.x, ref.y + position.y, position.z};
    if (!laid_out_ || placed != local) transform().set_local_position(placed);
    written_local_ = transform().local_position();
    laid_out_ = true;

    // Also keeps min <= max for the std::clamp calls below.
    width = std::max(width, 0.0f), height = std::max(height, 0.0f);
    rect_ = {-pivot.x * width, -pivot.y * height, width, height};

    // The parent's safe part in this widget's own units: undo its offset and scale.
    safe_rect_ = rect_;
    const Vec3 scale = transform().local_scale();
    // These cases keep the whole rect; a scale near zero would blow up the divisions below.
    if (transform().local_rotation() != Quat() || std::fabs(scale.x) < 1e-6f ||
        std::fabs(scale.y) < 1e-6f)
        return;
    // With a safe edge at -400, the widget at -100 and scale 2, this gives -150.
    float x0 = (parent_safe.x - written_local_.x) / scale.x;
    float x1 = (parent_safe.x_max() - written_local_.x) / scale.x;
    float y0 = (parent_safe.y - written_local_.y) / scale.y;
    float y1 = (parent_safe.y_max() - written_local_.y) / scale.y;
    if (x0 > x1) std::swap(x0, x1);  // a mirroring scale
    if (y0 > y1) std::swap(y0, y1);
    clamp_span(x0, x1, rect_.x, rect_.x_max());
    clamp_span(y0, y1, rect_.y, rect_.y_max());
    safe_rect_ = {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
