#pragma once
#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

// Keeps the aim pivot on the ball. Only the position follows: the pivot's rotation is the aim,
// which aiming owns. While nothing of the course is under the ball (only the catch object tagged
// "Fall_Detector", or nothing at all), the pivot keeps its height: it never follows a lost ball
// below the turf.
class Ball_Follow : public eng::Component {
public:
    eng::Handle<eng::Object> Target_Ball;  // the ball, with its rigid body

    static void describe(eng::ClassBuilder<Ball_Follow>& c);

protected:
    void on_first_frame() override;
    void on_update() override;

private:
    static constexpr const char* kCatchTag = "Fall_Detector";
    // Metres: deeper than any drop from a course's turf to the catch object below it. A ray cast
    // per frame costs a few microseconds.
    static constexpr float kCourseDepth = 50.0f;

    bool over_course(eng::Vec3 ball) const;
};
