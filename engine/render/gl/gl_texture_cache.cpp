/*
 * Uploads textures to GL on first use and hands back the same name until their revision changes.
 * Entries are keyed by address and watch their owner without keeping it alive; sweep frees the
 * names of those that are gone. Whatever cannot be uploaded gets a shared white pixel, which
 * leaves colours unchanged when multiplied.
 */
#include "engine/render/gl/gl_texture_cache.h"

#include "engine/render/texture.h"

namespace eng {

GlTextureCache::~GlTextureCache() {
    if (!gl::loaded()) return;
    for (auto& [_, e] : entries_) gl::DeleteTextures(1, &e.id);
    if (white_) gl::DeleteTextures(1, &white_);
}

GLuint GlTextureCache::get(const std::shared_ptr<Texture>& t) {
    if (!t || t->width <= 0 || t->height <= 0) return white();
    if (auto it = entries_.find(t.get()); it != entries_.end()) {
        const Entry& e = it->second;
        // The owner is compared as well as the address, since a new texture may be allocated where
        // a freed one stood.
        if (e.id && !e.owner.expired() && e.owner.lock() == t && e.revision == t->revision)
            return e.id;
    }
    // Four bytes a pixel: 64 x 64 needs 16384. The pixels are given up after an upload, so a
    // raised revision must come with new ones.
    if (t->pixels.size() < static_cast<size_t>(t->width) * t->height * 4) return white();
    Entry& e = entries_[t.get()];
    if (!e.id) gl::GenTextures(1, &e.id);
    e.owner = t;
    e.revision = t->revision;
    gl::BindTexture(GL_TEXTURE_2D, e.id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t->pixels.data());
    gl::GenerateMipmap(GL_TEXTURE_2D);
    // Bilinear within the nearest mip level: trilinear costs software renderers twice as much for
    // a difference hardly seen on turf and planks.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Swapping with an empty vector really frees the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(t->pixels);
    t->pixels_on_gpu_only = true;
    return e.id;
}

GLuint GlTextureCache::white() {
    if (white_) return white_;
    const unsigned char px[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &white_);
    gl::BindTexture(GL_TEXTURE_2D, white_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return white_;
}

void GlTextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            gl::DeleteTextures(1, &it->second.id);
            // erase returns the next entry, so the loop advances only when nothing was removed.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
