#pragma once
#include <memory>
#include <unordered_map>

#include "engine/render/gl/gl_api.h"

namespace eng {

class Texture;

// GL textures (RGBA8, mipmapped, wrap as the texture says) for Textures, uploaded on first use
// and again when the texture's revision changes; plus one white texture for untextured
// materials. Entries of textures that no longer exist are freed by sweep(). Once uploaded, a
// texture's pixels are freed: the GPU holds them, and a software renderer would otherwise keep
// them twice.
class GlTextureCache {
public:
    ~GlTextureCache();
    GLuint get(const std::shared_ptr<Texture>& texture);
    GLuint white();
    void sweep();

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        uint64_t revision = 0;
        GLuint id = 0;
    };
    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace eng
