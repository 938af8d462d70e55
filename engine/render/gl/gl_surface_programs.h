#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/render/gl/gl_program.h"

namespace eng {

// The surface shader's variants, one per set of features a draw needs (kSurfaceFragment names
// them), each built the first time it is asked for, with its uniform locations looked up once.
class GlSurfacePrograms {
public:
    enum Feature : unsigned {
        kLit = 1,
        kTextured = 2,
        kWorldUv = 4,
        kSpecular = 8,
        kShadow = 16,
        kAll = 31,
    };

    struct Variant {
        GlProgram program;
        GLint model = -1, view_projection = -1, light_view_projection = -1, eye = -1,
              light_direction = -1, light_color = -1, ambient = -1, fog = -1, texture = -1,
              shadow_map = -1, color = -1, specular = -1, world_uv = -1, shadow_strength = -1,
              two_sided = -1;
        uint64_t frame = 0;  // the frame whose shared uniforms it holds
    };

    // Checks that the sources build on this context by building the full variant, then lets it
    // go: a software renderer holds a megabyte or more of machine code for each variant that has
    // drawn (bench_shader_memory), so only the variants a level draws are kept.
    bool init(std::string& error);
    // The variant with `features` (a mix of Feature bits), built the first time; the full one
    // (built then) when that one does not build; null when neither does.
    Variant* get(unsigned features);
    // Variants built and kept so far.
    int built() const;

private:
    bool build(unsigned features, std::string& error);
    std::array<std::unique_ptr<Variant>, kAll + 1> variants_;
    std::array<bool, kAll + 1> failed_{};
};

}  // namespace eng
