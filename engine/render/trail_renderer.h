#pragma once
#include <deque>

#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "engine/scene/component.h"

namespace eng {

// A ribbon left behind a moving object, facing the camera. Points are sampled after every
// frame's updates while `emitting`, and each fades out `time` seconds (scaled time) after it was
// left. Disabling the component hides the trail and forgets its points, so a trail switched back
// on starts afresh instead of drawing a streak from where it was switched off.
class TrailRenderer : public Component {
public:
    float time = 0.6f;    // seconds a point lives
    float width = 0.08f;  // world units at the head, narrowing to end_width
    float end_width = 0.0f;
    Color color{1, 1, 1, 0.8f};         // at the head
    Color end_color{1, 1, 1, 0.0f};     // at the tail
    float min_vertex_distance = 0.03f;  // a new point once the head moved this far
    bool emitting = true;

    struct Point {
        Vec3 position;
        double time = 0;  // scaled time it was left
    };
    // Oldest first; the last point follows the object.
    const std::deque<Point>& points() const { return points_; }
    void clear() { points_.clear(); }
    // Age of a point, 0 (new) to 1 (about to vanish).
    float age_fraction(const Point& p) const;

    static void describe(ClassBuilder<TrailRenderer>& c);

protected:
    void on_late_update() override;
    void on_disable() override { clear(); }

private:
    std::deque<Point> points_;
    bool head_moving_ = false;  // the last point is the live head, not a settled sample
};

}  // namespace eng
