#include "engine/render/gl/gl_sky_dome.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/frame_packet.h"
#include "engine/render/gl/gl_shaders.h"

namespace eng {

namespace {

// Below the horizon the ground hides nearly all of it, so it gets fewer rings; above, the
// gradient's power curve is steepest at the horizon and the rings follow it.
constexpr float kRings[] = {-90,  -60, -35, -20, -10, -5, -2, -0.7f, -0.3f, -0.1f, 0,  0.1f, 0.3f,
                            0.7f, 2,   4,   7,   11,  16, 22, 30,    40,    52,    66, 80,   90};
constexpr float kDegrees = 3.14159265f / 180.0f;
// The disc's square reaches 9 degrees from the sun: past 8.3 the disc adds under 1/512.
constexpr float kDiscHalfSide = 0.158f;  // tan(9 degrees)

void uniform3(GlProgram& p, const char* name, Vec3 v) {
    gl::Uniform3f(p.uniform(name), v.x, v.y, v.z);
}

}  // namespace

GlSkyDome::~GlSkyDome() {
    if (!gl::loaded()) return;
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (disc_vao_) gl::DeleteVertexArrays(1, &disc_vao_);
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (ibo_) gl::DeleteBuffers(1, &ibo_);
}

bool GlSkyDome::init(std::string& error) {
    if (!dome_.build("sky dome shader", shaders::kSkyDomeVertex, shaders::kSkyDomeFragment,
                     error) ||
        !disc_.build("sun disc shader", shaders::kSunDiscVertex, shaders::kSunDiscFragment, error))
        return false;
    std::vector<float> directions;
    const int rings = static_cast<int>(std::size(kRings));
    for (int r = 0; r < rings; ++r) {
        const float y = std::sin(kRings[r] * kDegrees), across = std::cos(kRings[r] * kDegrees);
        // One more column than segments: the seam's two columns share positions, not indices.
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.0f * 3.14159265f * static_cast<float>(s) / kSegments;
            directions.insert(directions.end(), {across * std::sin(a), y, across * std::cos(a)});
        }
    }
    std::vector<uint16_t> indices;
    const int row = kSegments + 1;
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const auto a = static_cast<uint16_t>(r * row + s), b = static_cast<uint16_t>(a + 1),
                       c = static_cast<uint16_t>(a + row), d = static_cast<uint16_t>(c + 1);
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    index_count_ = static_cast<int>(indices.size());
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ibo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(float)),
                   directions.data(), GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                   GL_STATIC_DRAW);
    gl::GenVertexArrays(1, &disc_vao_);
    gl::BindVertexArray(0);
    return true;
}

void GlSkyDome::draw(const FrameSky& sky, const Mat4& view_projection, Vec3 eye, float near_clip,
                     float far_clip, Vec3 to_sun, Vec3 sun_color) {
    // Far enough past the near plane that the screen's corners (about 50 degrees off the view
    // axis) stay in front of it, and well short of the far plane.
    const float radius = std::min(near_clip * 4.0f, (near_clip + far_clip) * 0.5f);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_BLEND);
    // Seen from inside, whichever way the triangles wind.
    gl::Disable(GL_CULL_FACE);
    dome_.use();
    gl::UniformMatrix4fv(dome_.uniform("u_view_projection"), 1, GL_FALSE, view_projection.data());
    uniform3(dome_, "u_eye", eye);
    gl::Uniform1f(dome_.uniform("u_radius"), radius);
    uniform3(dome_, "u_top", {sky.top.r, sky.top.g, sky.top.b});
    uniform3(dome_, "u_horizon", {sky.horizon.r, sky.horizon.g, sky.horizon.b});
    uniform3(dome_, "u_bottom", {sky.bottom.r, sky.bottom.g, sky.bottom.b});
    uniform3(dome_, "u_sun_direction", to_sun);
    uniform3(dome_, "u_sun_color", sun_color);
    gl::BindVertexArray(vao_);
    gl::DrawElements(GL_TRIANGLES, index_count_, GL_UNSIGNED_SHORT, nullptr);

    // Two directions across the sun's, any pair will do for a square seen head on.
    const Vec3 helper = std::fabs(to_sun.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    const Vec3 right = cross(helper, to_sun).normalized() * kDiscHalfSide;
    const Vec3 up = cross(to_sun, right).normalized() * kDiscHalfSide;
    disc_.use();
    gl::UniformMatrix4fv(disc_.uniform("u_view_projection"), 1, GL_FALSE, view_projection.data());
    uniform3(disc_, "u_eye", eye);
    gl::Uniform1f(disc_.uniform("u_radius"), radius);
    uniform3(disc_, "u_sun_direction", to_sun);
    uniform3(disc_, "u_sun_right", right);
    uniform3(disc_, "u_sun_up", up);
    uniform3(disc_, "u_sun_color", sun_color);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);  // light added, coverage kept
    gl::BindVertexArray(disc_vao_);
    gl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl::Disable(GL_BLEND);
}

}  // namespace eng
