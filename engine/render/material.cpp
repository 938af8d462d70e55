/*
 * Reads materials from JSON text and makes independent copies of them. load reads the file and
 * hands its text to parse, which starts from a default Material and overwrites only what the keys
 * give. Each problem is thrown as a ContentError that starts with the source, so a caller gets a
 * complete material or none.
 */
#include "engine/render/material.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/asset_file.h"
#include "engine/core/json_text.h"
#include "engine/scene/content_error.h"
#include "engine/scene/field_json.h"

namespace eng {

namespace {
constexpr const char* kFormat = "minigolf-material";
constexpr int kVersion = 1;
}  // namespace

const char* shader_name(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Opaque:
            return "opaque";
        case ShaderKind::Transparent:
            return "transparent";
        case ShaderKind::Unlit:
            return "unlit";
    }
    // Reached only by a value outside the enumerators. With no default case above, compilers can
    // warn about a kind left out.
    return "opaque";
}

// Compares against shader_name, so both directions share one spelling. A new kind must also join
// this list, or files cannot name it.
std::optional<ShaderKind> shader_from_name(std::string_view name) {
    for (ShaderKind k : {ShaderKind::Opaque, ShaderKind::Transparent, ShaderKind::Unlit})
        if (name == shader_name(k)) return k;
    return std::nullopt;
}

std::shared_ptr<Material> Material::clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    // Cloning a clone adds the suffix again, while the resource name stays empty.
    copy->resource_name_.clear();
    return copy;
}

Material Material::parse(std::string_view text, const std::string& source) {
    using nlohmann::json;
    json doc;
    if (JsonProblem problem; !parse_json_text(text, doc, problem))
        throw ContentError(source + ": not valid JSON (" + problem.what + ")");
    // Throws on every call; the code after each check relies on that, for instance when it reads
    // *kind or value[3].
    auto fail = [&](const std::string& what) -> void { throw ContentError(source + ": " + what); };
    if (!doc.is_object()) fail("a material file holds one JSON object");
    // A missing key yields JSON null, which differs from the string and so gives the same error.
    if (doc.value("format", json()) != kFormat)
        fail(std::string("\"format\" must be \"") + kFormat + "\"");
    // The type is tested before the value is read, so 1.0 and "1" are both refused.
    if (!doc.contains("version") || !doc["version"].is_number_integer() ||
        doc["version"].get<int>() != kVersion)
        fail("\"version\" must be " + std::to_string(kVersion));

    Material m;
    for (auto& [key, value] : doc.items()) {
        if (key == "format" || key == "version") continue;
        if (key == "shader") {
            auto kind =
                value.is_string() ? shader_from_name(value.get<std::string>()) : std::nullopt;
            if (!kind) fail("\"shader\": expected \"opaque\", \"transparent\" or \"unlit\"");
            m.shader = *kind;
        } else if (key == "color") {
            // Three numbers are enough: [1, 0.5, 0] gets alpha 1.
            bool ok = value.is_array() && (value.size() == 3 || value.size() == 4);
            for (size_t i = 0; ok && i < value.size(); ++i) ok = fits_float(value[i]);
            if (!ok) fail("\"color\": expected [r, g, b] or [r, g, b, a]");
            m.color = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                       value.size() == 4 ? value[3].get<float>() : 1.0f};
        } else if (key == "main_texture") {
            // Only the name is stored; nothing here looks the texture up.
            if (!value.is_string()) fail("\"main_texture\": expected a texture resource name");
            m.main_texture.name = value.get<std::string>();
        } else if (key == "on_top") {
            if (!value.is_boolean()) fail("\"on_top\": expected true or false");
            m.on_top = value.get<bool>();
        } else if (key == "two_sided") {
            if (!value.is_boolean()) fail("\"two_sided\": expected true or false");
            m.two_sided = value.get<bool>();
        } else if (key == "specular") {
            if (!fits_float(value) || value.get<float>() < 0 || value.get<float>() > 1)
                fail("\"specular\": expected a number from 0 to 1");
            m.specular = value.get<float>();
        } else if (key == "world_uv") {
            if (!fits_float(value) || value.get<float>() < 0)
                fail("\"world_uv\": expected repeats per metre (0 or more)");
            m.world_uv = value.get<float>();
        } else {
            // Refusing unknown keys makes a misspelt one an error instead of a silently kept
            // default.
            fail("unknown key \"" + key + "\"");
        }
    }
    return m;
}

Material Material::load(const std::filesystem::path& file, const std::string& resource_name) {
    std::string text, why;
    if (read_asset_file(file, text, why) != AssetRead::Done)
        throw ContentError(file.string() + ": cannot be read (" + why + ")");
    Material m = parse(text, file.string());
    // The name comes from the file, "grass.mat" giving "grass", since parse accepts no key for it.
    m.name = file.stem().string();
    m.resource_name_ = resource_name;
    return m;
}

}  // namespace eng
