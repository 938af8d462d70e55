/*
 * Gives the 3D scene an off-screen framebuffer when the window's own buffer will not do, and keeps
 * a depth-only target for shadows. set_samples and window_has_depth settle what bind_scene then
 * decides for each frame: it makes or reuses the target, or binds the window. resolve copies the
 * result to the window, and scene_bound_ tells it whether bind_scene bound a target. A target the
 * context refuses sets scene_failed_, which sends drawing straight to the window until set_samples
 * clears it.
 */
#include "engine/render/gl/gl_targets.h"

#include <algorithm>

namespace eng {

namespace {

// One triangle over the view, its UVs 0..1 across the window.
constexpr const char* kStretchVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kStretchFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_scene;
out vec4 o_color;
void main() { o_color = texture(u_scene, v_uv); }
)";

}  // namespace

// Without this program bind_scene gives an unsampled scene a colour renderbuffer instead of a
// texture, and resolve falls back to a blit.
bool GlTargets::init(std::string& error) {
    if (!stretch_.build("scene stretch shader", kStretchVertex, kStretchFragment, error))
        return false;
    stretch_scene_ = stretch_.uniform("u_scene");
    // Holds no attributes, as the vertex shader makes its three corners from gl_VertexID alone.
    gl::GenVertexArrays(1, &stretch_vao_);
    return true;
}

GlTargets::~GlTargets() {
    if (!gl::loaded()) return;
    release_scene();
    if (stretch_vao_) gl::DeleteVertexArrays(1, &stretch_vao_);
    if (shadow_fbo_) gl::DeleteFramebuffers(1, &shadow_fbo_);
    if (shadow_tex_) gl::DeleteTextures(1, &shadow_tex_);
}

// A wish of 8 where the context offers 4 gives 4; a wish of 1 gives 0. The old target goes because
// its buffers were made with the old count, and bind_scene makes the new one.
int GlTargets::set_samples(int wish) {
    GLint max_samples = 0;
    gl::GetIntegerv(GL_MAX_SAMPLES, &max_samples);
    samples_ = wish > 1 ? std::min(wish, static_cast<int>(max_samples)) : 0;
    // A context whose maximum is below 2 has no multisampling to offer, so that counts as none.
    if (samples_ < 2) samples_ = 0;
    release_scene();
    // The new count may work where the old one was refused, so bind_scene gets another try.
    scene_failed_ = false;
    return samples_;
}

// Tests each name by itself, so it also clears a set that was only partly made. The zeroed
// scene_fbo_ is what makes bind_scene build again.
void GlTargets::release_scene() {
    if (scene_fbo_) gl::DeleteFramebuffers(1, &scene_fbo_);
    if (scene_color_) gl::DeleteRenderbuffers(1, &scene_color_);
    if (scene_depth_) gl::DeleteRenderbuffers(1, &scene_depth_);
    if (resolve_fbo_) gl::DeleteFramebuffers(1, &resolve_fbo_);
    if (resolve_color_) gl::DeleteRenderbuffers(1, &resolve_color_);
    if (scene_texture_) gl::DeleteTextures(1, &scene_texture_);
    scene_fbo_ = scene_color_ = scene_depth_ = resolve_fbo_ = resolve_color_ = scene_texture_ = 0;
    scene_w_ = scene_h_ = 0;
}

bool GlTargets::window_has_depth() {
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint type = GL_NONE;
    gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                            GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // A failed query leaves type at GL_NONE, which counts as no depth; its error is dropped here
    // so that later error checks do not see it.
    while (gl::GetError() != GL_NO_ERROR) {
    }
    window_depth_ = type != GL_NONE;
    return window_depth_;
}

bool GlTargets::bind_scene(int w, int h, int scene_w, int scene_h) {
    window_w_ = w;
    window_h_ = h;
    scene_bound_ = false;
    const bool scaled = scene_w != w || scene_h != h;
    // With no samples, a 1280x720 scene in a 1280x720 window with depth is drawn directly; a
    // 640x360 scene for that window needs the target.
    if ((samples_ == 0 && !scaled && window_depth_) || scene_failed_) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    if (scene_fbo_ && (scene_w != scene_w_ || scene_h != scene_h_)) release_scene();
    if (!scene_fbo_) {
        // Colour and depth both get their storage here, since a framebuffer is complete only when
        // its attachments have the same sample count.
        const auto storage = [&](GLuint rb, GLenum format) {
            gl::BindRenderbuffer(GL_RENDERBUFFER, rb);
            if (samples_)
                gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, scene_w,
                                                   scene_h);
            else
                gl::RenderbufferStorage(GL_RENDERBUFFER, format, scene_w, scene_h);
        };
        gl::GenFramebuffers(1, &scene_fbo_);
        gl::GenRenderbuffers(1, &scene_depth_);
        storage(scene_depth_, GL_DEPTH_COMPONENT24);
        gl::BindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
        if (samples_ || !stretch_.id()) {
            gl::GenRenderbuffers(1, &scene_color_);
            storage(scene_color_, GL_RGBA8);
            gl::BindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
            gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                        scene_color_);
        } else {
            gl::GenTextures(1, &scene_texture_);
            gl::BindTexture(GL_TEXTURE_2D, scene_texture_);
            gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, scene_w, scene_h, 0, GL_RGBA,
                           GL_UNSIGNED_BYTE, nullptr);
            // The default minifying filter reads mipmaps, and with only level 0 present the
            // texture would be incomplete. Linear filtering also does the stretching in resolve.
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                     scene_texture_, 0);
        }
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                    scene_depth_);
        // Must be read before resolve_fbo_ is bound below, as the check applies to the bound
        // framebuffer.
        bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (samples_) {
            gl::GenFramebuffers(1, &resolve_fbo_);
            gl::GenRenderbuffers(1, &resolve_color_);
            gl::BindRenderbuffer(GL_RENDERBUFFER, resolve_color_);
            gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, scene_w, scene_h);
            gl::BindFramebuffer(GL_FRAMEBUFFER, resolve_fbo_);
            gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                        resolve_color_);
            complete =
                complete && gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        // Remembering the failure keeps the next frames from building and dropping the same
        // buffers again.
        if (!complete) {
            release_scene();
            scene_failed_ = true;
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        scene_w_ = scene_w;
        scene_h_ = scene_h;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
    scene_bound_ = true;
    return true;
}

// Clearing scene_bound_ first makes a second call in the same frame do nothing.
void GlTargets::resolve() {
    if (!scene_bound_) return;
    scene_bound_ = false;
    const bool scaled = scene_w_ != window_w_ || scene_h_ != window_h_;
    // Reads from whatever is bound as the read framebuffer, so that has to be bound before each
    // call.
    const auto copy_to_window = [&](GLenum filter) {
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl::BlitFramebuffer(0, 0, scene_w_, scene_h_, 0, 0, window_w_, window_h_,
                            GL_COLOR_BUFFER_BIT, filter);
    };
    if (scene_texture_) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        // The viewport may still have the scene's size, and state left by the scene's draws could
        // hide, blend or mask the triangle.
        gl::Viewport(0, 0, window_w_, window_h_);
        gl::Disable(GL_DEPTH_TEST);
        gl::Disable(GL_BLEND);
        gl::Disable(GL_CULL_FACE);
        gl::Disable(GL_SCISSOR_TEST);
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        stretch_.use();
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, scene_texture_);
        gl::Uniform1i(stretch_scene_, 0);
        gl::BindVertexArray(stretch_vao_);
        gl::DrawArrays(GL_TRIANGLES, 0, 3);
        gl::BindVertexArray(0);
        return;
    }
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, scene_fbo_);
    if (samples_ == 0) {
        copy_to_window(GL_LINEAR);
    } else if (direct_resolve_ && !scaled) {
        // Empties the error queue so that an error found after the copy belongs to the copy.
        while (gl::GetError() != GL_NO_ERROR) {
        }
        copy_to_window(GL_NEAREST);
        if (gl::GetError() != GL_NO_ERROR) direct_resolve_ = false;
    }
    // Also runs in the frame whose direct copy has just failed, because direct_resolve_ is read
    // again, so that frame still reaches the window. A 640x360 scene for a 1280x720 window is
    // first resolved at 640x360, then stretched with linear filtering.
    if (samples_ != 0 && (scaled || !direct_resolve_)) {
        // A multisampled buffer resolves only into one of its own size and format.
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_fbo_);
        gl::BlitFramebuffer(0, 0, scene_w_, scene_h_, 0, 0, scene_w_, scene_h_, GL_COLOR_BUFFER_BIT,
                            GL_NEAREST);
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolve_fbo_);
        copy_to_window(scaled ? GL_LINEAR : GL_NEAREST);
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlTargets::bind_shadow(int size) {
    GLuint& fbo = shadow_fbo_;
    GLuint& tex = shadow_tex_;
    // A call with the same size reuses the texture and framebuffer, contents included.
    if (!fbo || size != shadow_size_) {
        if (fbo) gl::DeleteFramebuffers(1, &fbo);
        if (tex) gl::DeleteTextures(1, &tex);
        gl::GenTextures(1, &tex);
        gl::BindTexture(GL_TEXTURE_2D, tex);
        // 16 bits: over the map's 100 m of depth a step is 1.5 mm, far below the lookup's bias,
        // at half the memory (and half the bandwidth on software renderers) of 24.
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                       GL_UNSIGNED_SHORT, nullptr);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A lookup gives the result of a comparison instead of a depth: 1 where the reference is
        // no farther than the stored depth, else 0. Linear filtering may blend neighbouring
        // results, which softens edges.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        gl::GenFramebuffers(1, &fbo);
        gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
        shadow_size_ = size;
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    return true;
}

}  // namespace eng
