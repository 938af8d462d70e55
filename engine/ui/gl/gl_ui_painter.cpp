/*
 * Turns the world's interface draw list into batched triangles and draws them with GL in list
 * order. Each item selects a texture and sampler, and a change of either flushes the quads
 * gathered so far before new ones are added. Fonts, glyph textures, samplers and the vertex buffer
 * are kept between frames; fonts and sprites that failed to load are remembered, so they are
 * neither retried nor reported again. The GL context must be current for drawing and for the
 * destructor's deletions.
 */
#include "engine/ui/gl/gl_ui_painter.h"

#include <cmath>

#include "engine/math/mat4.h"
#include "engine/render/font.h"
#include "engine/render/gl/gl_color_vertex.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/render_assets.h"
#include "engine/render/texture.h"
#include "engine/scene/content_error.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"

namespace eng {

GlUiPainter::~GlUiPainter() {
    if (!gl::loaded()) return;
    for (auto& [_, a] : atlases_) gl::DeleteTextures(1, &a.id);
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (sampler_) gl::DeleteSamplers(1, &sampler_);
    if (magnify_sampler_) gl::DeleteSamplers(1, &magnify_sampler_);
}

void GlUiPainter::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                       float v1, Color c) {
    const ColorVertex a{x0, y0, 0, c.r, c.g, c.b, c.a, u0, v0},
        b{x1, y0, 0, c.r, c.g, c.b, c.a, u1, v0};
    const ColorVertex d{x0, y1, 0, c.r, c.g, c.b, c.a, u0, v1},
        e{x1, y1, 0, c.r, c.g, c.b, c.a, u1, v1};
    // Two counter-clockwise triangles sharing the diagonal from a to e; the draw call uses no
    // index buffer, so those corners are repeated.
    batch_.insert(batch_.end(), {a, b, e, a, e, d});
}

void GlUiPainter::flush() {
    if (batch_.empty()) return;
    // Plain white under a tint is just the tint, so such batches take the solid program and need
    // no texture or sampler bound.
    GlProgram& program = batch_texture_ == white_ && !batch_alpha_only_ ? *solid_ : *textured_;
    if (&program != in_use_) {
        program.use();
        in_use_ = &program;
    }
    if (&program == textured_) {
        // Bound here and not when the batch begins, because atlas_texture() may bind another
        // texture for upload while quads are waiting. The uniform goes to the program in use,
        // hence the switch first.
        gl::BindSampler(0, batch_sampler_);
        gl::BindTexture(GL_TEXTURE_2D, batch_texture_);
        gl::Uniform1i(program.uniform("u_alpha_only"), batch_alpha_only_ ? 1 : 0);
    }
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(ColorVertex)),
                   batch_.data(), GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

Font* GlUiPainter::font_for(World& world, const std::string& name) {
    // The default font's key is a file path opened as it stands, while a given name is looked up
    // among the resources.
    const std::string key = name.empty() ? default_font_path_ : name;
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (failed_fonts_.count(key)) return nullptr;
    try {
        std::filesystem::path file = key;
        if (!name.empty()) {
            auto found = world.resources().find(name, {".ttf"});
            if (!found || found->extension() != ".ttf")
                throw ContentError("no font named '" + name + "'");
            file = *found;
        }
        return fonts_.emplace(key, Font::load(file)).first->second.get();
    } catch (const ContentError& e) {
        failed_fonts_.insert(key);
        world.report_content_error(std::string("interface text: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<Texture> GlUiPainter::sprite_named(World& world, const std::string& name) {
    if (failed_sprites_.count(name)) return nullptr;
    try {
        return RenderAssets::of(world).texture(name);
    } catch (const ContentError& e) {
        failed_sprites_.insert(name);
        world.report_content_error(e.what());
        return nullptr;
    }
}

GLuint GlUiPainter::atlas_texture(Font& font, int pixel_size) {
    const Font::Atlas& a = font.atlas(pixel_size);
    // Keyed by the size the font returned, so requests answered with the same size share a
    // texture. The raw pointer stays a valid key because fonts_ never drops a font.
    AtlasEntry& e = atlases_[{&font, a.pixel_size}];
    if (e.id && e.atlas_id == a.id) return e.id;
    if (!e.id) gl::GenTextures(1, &e.id);
    e.atlas_id = a.id;
    gl::BindTexture(GL_TEXTURE_2D, e.id);
    // Coverage rows are one byte per pixel with no padding; under GL's default alignment of 4, a
    // width of 5 would be read as 8 bytes a row.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.width, a.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                   a.coverage.data());
    // Text is drawn with the mipmapping sampler, for which a texture lacking its mip levels is
    // incomplete.
    gl::GenerateMipmap(GL_TEXTURE_2D);
    return e.id;
}

int GlUiPainter::draw(World& world, int width, int height, const GlOverlayTools& tools) {
    GlProgram& program = tools.textured;
    GlProgram& solid = tools.solid;
    GlTextureCache& textures = tools.textures;
    const std::vector<UiDrawItem> items = ui_draw_list(world);
    if (items.empty()) return 0;
    if (!vao_) {
        make_color_vertex_array(vao_, vbo_);
        // Sprites are drawn clamped whatever their own wrap mode, so edges do not bleed across.
        // Shrunk ones are read bilinearly from the nearest mip level: trilinear reads two levels,
        // which cost a software renderer a third of the interface's time, and a still button
        // shows no level's seam.
        gl::GenSamplers(1, &sampler_);
        gl::SamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::SamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::SamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        gl::SamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::GenSamplers(1, &magnify_sampler_);
        gl::SamplerParameteri(magnify_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::SamplerParameteri(magnify_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::SamplerParameteri(magnify_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::SamplerParameteri(magnify_sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    gl::BindVertexArray(vao_);
    const Mat4 projection =
        Mat4::ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    // The textured program comes last so that it is in use for the u_texture uniform below and
    // in_use_ starts out matching GL's state.
    for (GlProgram* p : {&solid, &program}) {
        p->use();
        gl::UniformMatrix4fv(p->uniform("u_projection"), 1, GL_FALSE, projection.data());
    }
    gl::Uniform1i(program.uniform("u_texture"), 0);
    textured_ = &program;
    solid_ = &solid;
    in_use_ = &program;
    white_ = textures.white();
    gl::ActiveTexture(GL_TEXTURE0);
    // Items are painted in list order, so later ones must cover earlier ones whatever depth the
    // frame left behind.
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    enable_alpha_blending();

    auto use = [&](GLuint texture, bool alpha_only, bool magnified) {
        const GLuint sampler = magnified ? magnify_sampler_ : sampler_;
        if (texture == batch_texture_ && alpha_only == batch_alpha_only_ &&
            sampler == batch_sampler_)
            return;
        // The waiting quads must go out first, since flush() reads the batch fields about to
        // change.
        flush();
        batch_texture_ = texture;
        batch_alpha_only_ = alpha_only;
        batch_sampler_ = sampler;
    };
    batch_texture_ = 0;
    // No generated sampler is 0, so the first use() call cannot match and sets all three batch
    // fields.
    batch_sampler_ = 0;
    int drawn = 0;
    for (const UiDrawItem& item : items) {
        const UiRect& r = item.visible_rect;
        if (item.color.a <= 0.0f || r.width <= 0 || r.height <= 0) continue;
        if (item.image) {
            GLuint tex = textures.white();
            // Half of a sprite 64 texels wide is 32 texels, so it counts as magnified from 32
            // pixels up, if the height passes too. One shrunk axis is enough to need the mip
            // levels.
            bool magnified = false;
            if (!item.image->sprite.empty()) {
                const auto sprite = sprite_named(world, item.image->sprite.name);
                tex = textures.get(sprite);
                // Quads are axis-aligned, so the texels per pixel are these two ratios.
                magnified = sprite &&
                            r.width >= std::fabs(item.uv_max_x - item.uv_min_x) * sprite->width &&
                            r.height >= std::fabs(item.uv_max_y - item.uv_min_y) * sprite->height;
            }
            use(tex, false, magnified);
            quad(r.x, r.y, r.x_max(), r.y_max(), item.uv_min_x, item.uv_min_y, item.uv_max_x,
                 item.uv_max_y, item.color);
            ++drawn;
        } else if (item.text) {
            Font* font = font_for(world, item.text->font.name);
            if (!font || item.text->text.empty()) continue;
            // Rounded to whole pixels, at least 1: 17.6 becomes 18 and 0.3 becomes 1. Layout and
            // atlas get the same size so the glyph coordinates fit the texture.
            const int px = std::max(1, static_cast<int>(std::lround(item.font_size_pixels)));
            const UiRect& box = item.screen_rect;
            auto glyphs = font->layout(
                item.text->lines(), px, item.text->line_spacing, box.x, box.y, box.width,
                box.height, item.text->horizontal_alignment(), item.text->vertical_alignment());
            use(atlas_texture(*font, px), true, false);
            for (const GlyphQuad& g : glyphs)
                quad(g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, item.color);
            ++drawn;
        }
    }
    flush();
    // A bound sampler overrides a texture's own filter and wrap settings, so it would affect
    // whatever is drawn next on this unit.
    gl::BindSampler(0, 0);
    gl::BindVertexArray(0);
    return drawn;
}

}  // namespace eng
