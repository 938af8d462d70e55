#pragma once
#include <cstdint>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_rect.h"

namespace eng {

// The root of an interface: widgets are the RectTransform objects below it. It scales with the
// screen the way phone interfaces do: the layout is authored at `reference_resolution`, and
// - MatchWidthOrHeight blends the scale (geometrically) between fitting the width (match 0) and
//   fitting the height (match 1), so a wider phone gets more canvas units across rather than
//   stretched widgets; away from the reference's aspect one side gets fewer units than authored;
// - Expand fits whichever side is shorter for the aspect, so the canvas is never smaller than the
//   reference in either direction: a layout that fits the reference fits every screen shape, and
//   the spare room of a long phone or a 4:3 tablet goes to the edges the widgets are anchored to.
//
// With a camera the canvas stands `plane_distance` in front of it, facing it and filling its
// view, so widgets have world positions that the camera's screen_to_world_point agrees with.
// Without one, world units are screen pixels (x right, y up from the bottom-left corner).
// The canvas object's transform is placed by the layout; set it through these fields instead.
// Widgets keep to the screen's safe area where they are anchored to a point: see RectTransform.
// A Canvas below another Canvas is laid out as a plain widget of the outer one.
class Canvas : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    Vec3 reference_resolution{1280, 720, 0};  // x, y: pixels the layout was authored for
    ScreenMatchMode screen_match_mode = ScreenMatchMode::MatchWidthOrHeight;
    float match_width_or_height = 0.5f;  // 0 = fit width .. 1 = fit height; MatchWidthOrHeight only
    Handle<Camera> camera;
    float plane_distance = 10.0f;  // world units in front of the camera
    int sort_order = 0;            // canvases draw in ascending order; ties by creation order

    static void describe(ClassBuilder<Canvas>& c);

    // Screen pixels per canvas unit. Non-positive sizes count as 1 pixel; match is clamped.
    static float scale_for(float screen_w, float screen_h, float ref_w, float ref_h, float match);
    // The same for Expand: the smaller of the two fits.
    static float expand_scale_for(float screen_w, float screen_h, float ref_w, float ref_h);
    float scale_factor() const;
    // The whole canvas in canvas units, centred on the canvas object's origin.
    UiRect rect() const;
    // The part of rect() inside the screen's safe insets (the input state's), each inset
    // clamped to 0..what is left of the screen, so the rect is never negative.
    UiRect safe_rect() const;
    // True unless an ancestor object carries a Canvas.
    bool is_root() const;
    // The camera when set and alive; nullptr means screen-pixel world units.
    Camera* view_camera() const { return camera.get(); }
    // A world point on this canvas's plane -> screen pixels from the bottom-left.
    Vec3 world_to_screen(Vec3 world_point) const;
    // The screen bounds of `local` (a rect in t's local units) for a widget of this canvas.
    UiRect screen_rect(const Transform& t, const UiRect& local) const;
    // Screen pixels per local unit of `t` (canvas scale times the object's own scale).
    float pixels_per_unit(const Transform& t) const;

    // Places the canvas object and lays out every widget below it, inactive ones included (their
    // world positions are read by game code while hidden).
    void layout();

protected:
    void on_create() override;

private:
    struct Placement {
        Vec3 position;
        Quat rotation;
        float scale = 0;
        bool operator==(const Placement& o) const {
            return position.x == o.position.x && position.y == o.position.y &&
                   position.z == o.position.z && rotation.x == o.rotation.x &&
                   rotation.y == o.rotation.y && rotation.z == o.rotation.z &&
                   rotation.w == o.rotation.w && scale == o.scale;
        }
    };
    void place();
    float screen_width() const;
    float screen_height() const;

    Placement placed_;
    uint64_t placed_stamp_ = ~uint64_t(0);
};

}  // namespace eng
