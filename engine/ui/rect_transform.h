#pragma once
#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace eng {

// Lays its object out inside the parent's rect, in canvas units. Only x and y of the 2D values
// are read (scene files still write [x, y, z]).
//
// The anchors are fractions of the parent's rect. With anchor_min == anchor_max the widget has
// the plain size `size` and sits at `position` from that anchor point; with different anchors it
// stretches, and `size` is added to the anchors' span (so anchors 0..1 and size 0 fill the
// parent). `position` is where the pivot sits relative to the anchor reference point
// lerp(anchor_min, anchor_max, pivot); its z becomes the object's local z.
//
// The screen's safe area (clear of a display cut-out) reaches every widget as the safe part of
// its parent's rect: an axis with a point anchor (anchor_min == anchor_max there) takes its
// anchor fractions of that safe part, so a corner button keeps its margin from the cut-out and a
// centred card centres in what is clear; a stretched axis spans the whole parent, so backgrounds
// still cover the screen. With no insets the two are the same.
//
// The layout owns the transform's local position. Moving the object through its transform (a
// drag moving a handle) is kept: the next layout folds the move back into `position`, so the
// widget stays where it was put when the screen size changes.
class RectTransform : public Component {
public:
    Vec3 anchor_min{0.5f, 0.5f, 0};
    Vec3 anchor_max{0.5f, 0.5f, 0};
    Vec3 pivot{0.5f, 0.5f, 0};
    Vec3 size{100, 100, 0};
    Vec3 position;

    static void describe(ClassBuilder<RectTransform>& c);

    // This widget's rect in its own local units, relative to its transform's origin, as of the
    // last layout. Negative sizes are drawn and hit as empty.
    const UiRect& rect() const { return rect_; }
    // The part of rect() inside the screen's safe area, in the same units, as of the last layout
    // (all of rect() under a rotated or flattened transform, which the safe area does not reach).
    const UiRect& safe_rect() const { return safe_rect_; }

    // Places the object inside `parent_rect` (the parent's rect in the parent's local units),
    // point-anchored axes inside `parent_safe` (the safe part of it, in the same units).
    void apply_layout(const UiRect& parent_rect, const UiRect& parent_safe);

protected:
    void on_create() override;

private:
    UiRect rect_;
    UiRect safe_rect_;
    Vec3 written_local_;
    bool laid_out_ = false;
};

}  // namespace eng
