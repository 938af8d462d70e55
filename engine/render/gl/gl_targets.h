#pragma once
#include <string>

#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_program.h"

namespace eng {

// The frame's off-screen targets: a colour + depth buffer the 3D scene is drawn into, at the
// render scale's size and multisampled when asked, then resolved and stretched into the
// window's back buffer, where the interface is drawn at full size; and the sun's shadow map
// (a depth texture sampled with comparison), one, kept from frame to frame.
class GlTargets {
public:
    ~GlTargets();
    // Builds the program that stretches the scene into the window; false with `error` when the
    // context refuses it.
    bool init(std::string& error);
    // Samples actually used: the wish clamped to what the context offers (0: draw straight into
    // the window's buffer, no anti-aliasing).
    int set_samples(int wish);
    int samples() const { return samples_; }
    // Whether the window's own buffer has depth; without it the scene is always drawn into the
    // scene target. Asks the context (the window's buffer bound).
    bool window_has_depth();

    // Binds the scene target of scene_w x scene_h for a window of w x h (made or remade as
    // needed). False when neither anti-aliasing, scaling nor a window without depth asks for one,
    // or the context refused it; drawing then goes straight to the window at its size.
    bool bind_scene(int w, int h, int scene_w, int scene_h);
    // Copies the scene target into the window's back buffer, stretched to its size with linear
    // filtering, and leaves the window bound (a no-op without a target). Without anti-aliasing
    // the scene's colour is a texture drawn over the window by a triangle of its own: Mesa's
    // software renderer runs that as a plain bilinear copy, where its framebuffer blit cost a
    // quarter of a course frame (6 of 23 ms of CPU). Leaves depth test, blending, culling and
    // the scissor test off, and no vertex array bound.
    void resolve();

    // Binds the shadow map as the draw target, size x size (remade, its depth undefined, when
    // the size changes).
    bool bind_shadow(int size);
    GLuint shadow_texture() const { return shadow_tex_; }

private:
    void release_scene();
    int samples_ = 0;
    int scene_w_ = 0, scene_h_ = 0, window_w_ = 0, window_h_ = 0;
    bool scene_bound_ = false;
    GLuint scene_fbo_ = 0, scene_color_ = 0, scene_depth_ = 0;
    GLuint scene_texture_ = 0;  // the colour without anti-aliasing, in place of scene_color_
    GlProgram stretch_;
    GLint stretch_scene_ = -1;
    GLuint stretch_vao_ = 0;
    // Multisampled pixels resolve only into a buffer of the same format, which the window's may
    // not be (offscreen EGL gives RGB): resolve here first, then copy on to the window.
    GLuint resolve_fbo_ = 0, resolve_color_ = 0;
    bool direct_resolve_ = true;  // until the window's buffer refuses a straight resolve
    bool scene_failed_ = false;
    bool window_depth_ = true;
    int shadow_size_ = 0;
    GLuint shadow_fbo_ = 0, shadow_tex_ = 0;
};

}  // namespace eng
