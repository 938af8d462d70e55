#pragma once
#include <string>

#include "engine/math/mat4.h"
#include "engine/math/vec3.h"
#include "engine/render/gl/gl_program.h"

namespace eng {

struct FrameSky;

// The untextured sky: a dome of directions around the eye coloured per vertex, then the sun's
// disc per pixel in a small square around it (shaders::kSkyDomeVertex says why). Both are drawn
// at the far plane with the depth test on, so only pixels nothing covers pay for them. Owns its
// programs and buffers; init and draw need the context current.
class GlSkyDome {
public:
    GlSkyDome() = default;
    ~GlSkyDome();
    GlSkyDome(const GlSkyDome&) = delete;
    GlSkyDome& operator=(const GlSkyDome&) = delete;

    bool init(std::string& error);
    // `to_sun` is a unit vector; `sun_color` the light's colour x intensity; the clip planes are
    // the camera's (the dome must lie between them). Leaves blending off.
    void draw(const FrameSky& sky, const Mat4& view_projection, Vec3 eye, float near_clip,
              float far_clip, Vec3 to_sun, Vec3 sun_color);

    static constexpr int kSegments = 48;  // around the horizon: 7.5 degrees each

private:
    GlProgram dome_, disc_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, disc_vao_ = 0;
    int index_count_ = 0;
};

}  // namespace eng
