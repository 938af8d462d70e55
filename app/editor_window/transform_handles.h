#pragma once
#include <optional>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {
class Camera;
class Object;
}  // namespace eng

struct ImDrawList;

// The move, rotate and scale handles on the selected object, drawn over the viewport, and the
// drag that works them: moves snap to the grid along the dragged axis, turns to 15 degrees about
// the world's up axis, scales to tenths. While a drag lasts the object follows the pointer; when
// it ends the object goes back and the caller makes the edit (end_drag), so undo knows the start.
class TransformHandles {
public:
    enum class Mode { Move, Rotate, Scale };
    Mode mode = Mode::Move;
    bool snap = true;
    float grid = 0.25f;        // metres
    float angle_step = 15.0f;  // degrees
    float scale_step = 0.1f;

    // Screen points are ImGui's: pixels from the top-left of a view `width` x `height`.
    void draw(ImDrawList& list, const eng::Camera& camera, eng::Object& object, float width,
              float height) const;
    // Starts a drag when the point is on a handle; false otherwise.
    bool begin_drag(const eng::Camera& camera, eng::Object& object, float x, float y, float width,
                    float height);
    void drag(eng::Object& object, float x, float y);
    bool dragging() const { return axis_ >= 0; }
    // Ends the drag: the object is put back as it was and the new local value is returned
    // (position, Euler angles or scale, as the mode says), or nothing if it did not change.
    std::optional<eng::Vec3> end_drag(eng::Object& object);

    // Where an axis handle's tip is on the screen (for tests and the window test).
    static constexpr float kLength = 1.5f;  // metres of world space
    std::optional<eng::Vec3> tip(const eng::Camera& camera, eng::Object& object, int axis,
                                 float width, float height) const;

private:
    int axis_ = -1;
    float start_x_ = 0, start_y_ = 0;
    eng::Vec3 pixels_per_metre_;  // the dragged axis on the screen
    eng::Vec3 start_position_, start_scale_, start_world_;
    eng::Quat start_rotation_;
};
