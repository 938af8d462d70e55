#pragma once
#include "engine/render/gl/gl_api.h"

namespace eng {

// The frame's off-screen targets: a multisampled colour + depth buffer the scene and the
// interface are drawn into, resolved into the window's back buffer at the end; and the sun's
// shadow map (a depth texture sampled with comparison).
class GlTargets {
public:
    ~GlTargets();
    // Samples actually used: the wish clamped to what the context offers (0: draw straight into
    // the window's buffer, no anti-aliasing).
    int set_samples(int wish);
    int samples() const { return samples_; }

    // Binds the scene target sized w x h (made or remade as needed). False when the context
    // refused the multisampled buffer; drawing then goes straight to the window.
    bool bind_scene(int w, int h);
    // Copies the scene target into the window's back buffer (a no-op without one).
    void resolve(int w, int h);

    // Binds the shadow map as the draw target, size x size.
    bool bind_shadow(int size);
    GLuint shadow_texture() const { return shadow_tex_; }

private:
    void release_scene();
    int samples_ = 0;
    int scene_w_ = 0, scene_h_ = 0;
    GLuint scene_fbo_ = 0, scene_color_ = 0, scene_depth_ = 0;
    // Multisampled pixels resolve only into a buffer of the same format, which the window's may
    // not be (offscreen EGL gives RGB): resolve here first, then copy on to the window.
    GLuint resolve_fbo_ = 0, resolve_color_ = 0;
    bool direct_resolve_ = true;  // until the window's buffer refuses a straight resolve
    bool scene_failed_ = false;
    int shadow_size_ = 0;
    GLuint shadow_fbo_ = 0, shadow_tex_ = 0;
};

}  // namespace eng
