#pragma once
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"

namespace eng {

// A sprite drawn over its object's rect, tinted by `color`. A filled image shows only part of
// the rect: `fill_amount` (0..1) of it, growing from `fill_origin` along `fill_method`; the
// pointer still hits the whole rect.
class Image : public Component {
public:
    enum class FillMethod { None, Horizontal, Vertical };
    enum class FillOrigin { LeftOrBottom, RightOrTop };

    ResourceRef sprite;  // empty: a plain rectangle of `color`
    Color color = Color::white();
    FillMethod fill_method = FillMethod::None;
    FillOrigin fill_origin = FillOrigin::LeftOrBottom;
    float fill_amount = 1.0f;
    bool raycast_target = true;  // false: the pointer passes through to what lies below

    static void describe(ClassBuilder<Image>& c);

    // Clamped to 0..1 (a scene value out of range reads back clamped too). Values inside the
    // range are stored exactly, so game code can compare a fill it set for equality.
    float get_fill_amount() const;
    void set_fill_amount(float amount);
};

}  // namespace eng
