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
              shadow_map = -1, color = -1, specular = -1, world_uv = -1, shadow_strength = -1;
        uint64_t frame = 0;  // the frame whose shared uniforms it holds
    };

    // Builds the full variant, which stands in for any other that fails to build.
    bool init(std::string& error);
    // The variant with `features` (a mix of Feature bits), or the full one.
    Variant& get(unsigned features);
    // Variants built so far.
    int built() const;

private:
    bool build(unsigned features, std::string& error);
    std::array<std::unique_ptr<Variant>, kAll + 1> variants_;
    std::array<bool, kAll + 1> failed_{};
};

}  // namespace eng
