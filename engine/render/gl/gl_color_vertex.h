#pragma once
#include "engine/render/gl/gl_api.h"

namespace eng {

// The vertex of the colour shader (trails, the interface): position, RGBA colour, UV.
struct ColorVertex {
    float x, y, z, r, g, b, a, u, v;
};

// Makes a vertex array over a new stream buffer laid out as ColorVertex; leaves both bound.
inline void make_color_vertex_array(GLuint& vao, GLuint& vbo) {
    gl::GenVertexArrays(1, &vao);
    gl::GenBuffers(1, &vbo);
    gl::BindVertexArray(vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei stride = sizeof(ColorVertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(7 * sizeof(float)));
}

// Straight alpha over what is drawn; the destination's alpha accumulates coverage.
inline void enable_alpha_blending() {
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace eng
