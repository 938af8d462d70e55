#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/scene/field_types.h"

namespace eng {

// How a material is drawn. Opaque and transparent are lit by the sun and ambient light and
// receive shadows; transparent ones blend by the colour's alpha and are drawn after every opaque
// one, farthest first. Unlit shows colour x texture as it is (flags, markers, sky props).
enum class ShaderKind { Opaque, Transparent, Unlit };

// "opaque", "transparent", "unlit".
const char* shader_name(ShaderKind kind);
std::optional<ShaderKind> shader_from_name(std::string_view name);

// The look of a surface: shader, main colour (RGBA; alpha matters for transparent ones) and main
// texture, multiplied together. Materials loaded by resource name are shared by every renderer
// that names them; MeshRenderer::materials() hands a renderer its own copies.
//
// File format (".mat", JSON):
//     {"format": "minigolf-material", "version": 1, "shader": "opaque",
//      "color": [r, g, b, a], "main_texture": "grass", "two_sided": false,
//      "specular": 0.3, "world_uv": 1, "on_top": false}
// Every key but format and version is optional (defaults: opaque, white, no texture, one-sided).
class Material {
public:
    std::string name;  // the resource name, or "<source> (Instance)" for a renderer's copy
    ShaderKind shader = ShaderKind::Opaque;
    Color color = Color::white();
    ResourceRef main_texture;  // empty: plain colour
    bool two_sided = false;    // draw back faces too (flag cloth, thin sheets)
    // Transparent only: drawn after every other surface with no depth test, so nothing in the
    // scene hides it (guides such as the aim line that must show through walls).
    bool on_top = false;
    float specular = 0.0f;  // 0..1: strength of the sun's highlight (lit shaders)
    // Texture repeats per metre laid over the surface from world position, ignoring the mesh's
    // UVs (planar, along the axis the surface faces most), so scaled blocks of any size share
    // one seamless pattern. 0: use the mesh's UVs.
    float world_uv = 0.0f;

    // The resource this material was loaded from ("" for copies and materials made in code).
    const std::string& resource_name() const { return resource_name_; }
    // A copy that shares nothing with this one, named "<name> (Instance)".
    std::shared_ptr<Material> clone() const;

    // Throws ContentError naming the file and the key that is wrong.
    static Material parse(std::string_view text, const std::string& source);
    static Material load(const std::filesystem::path& file, const std::string& resource_name);

private:
    std::string resource_name_;
};

}  // namespace eng
