#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_color_vertex.h"
#include "engine/render/gl/gl_overlay.h"

namespace eng {

class Font;
class GlProgram;
class GlTextureCache;
class Texture;
class World;
struct UiDrawItem;

// Draws the interface (engine/ui's draw list) over the frame in screen pixels: images as
// sprite quads (clamped, tinted, cut to their fill), text through per-size glyph atlases so it
// is sharp at the screen's real pixel density. Batches consecutive quads that share a texture.
class GlUiPainter : public GlOverlay {
public:
    // `default_font_path`: the font of texts that name none (RendererDef::font_path).
    explicit GlUiPainter(std::string default_font_path)
        : default_font_path_(std::move(default_font_path)) {}
    ~GlUiPainter() override;

    // Returns how many widgets were drawn.
    int draw(World& world, int width, int height, const GlOverlayTools& tools) override;

private:
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              Color c);
    void flush();
    Font* font_for(World& world, const std::string& name);
    // A sprite by resource name; one that fails to load is reported to the world once.
    std::shared_ptr<Texture> sprite_named(World& world, const std::string& name);
    GLuint atlas_texture(Font& font, int pixel_size);

    std::string default_font_path_;
    std::vector<ColorVertex> batch_;
    GLuint batch_texture_ = 0;
    bool batch_alpha_only_ = false;
    GLuint white_ = 0;
    GlProgram* textured_ = nullptr;
    GlProgram* solid_ = nullptr;
    GlProgram* in_use_ = nullptr;
    GLuint vao_ = 0, vbo_ = 0, sampler_ = 0;
    // For sprites drawn at their size or larger: GL then filters with the magnification filter
    // alone, so skipping the mip levels changes no pixel and spares software renderers the level
    // of detail worked out for every pixel.
    GLuint magnify_sampler_ = 0;
    GLuint batch_sampler_ = 0;
    std::map<std::string, std::shared_ptr<Font>> fonts_;
    std::set<std::string> failed_fonts_;
    std::set<std::string> failed_sprites_;
    struct AtlasEntry {
        GLuint id = 0;
        uint64_t atlas_id = 0;
    };
    std::map<std::pair<const Font*, int>, AtlasEntry> atlases_;
};

}  // namespace eng
