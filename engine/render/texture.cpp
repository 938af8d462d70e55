#include "engine/render/texture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#include "engine/core/asset_file.h"
#include "engine/scene/content_error.h"

namespace eng {

Texture Texture::load(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load_thread(1);
    std::vector<uint8_t> bytes;
    std::string unread;
    if (read_asset_file(file, bytes, unread) != AssetRead::Done)
        throw ContentError(file.string() + ": not a readable image (" + unread + ")");
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        throw ContentError(file.string() + ": not a readable image (" +
                           (why ? why : "unknown fault") + ")");
    }
    Texture t;
    t.width = w;
    t.height = h;
    t.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return t;
}

Texture Texture::solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Texture t;
    t.width = width;
    t.height = height;
    t.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < t.pixels.size(); i += 4) {
        t.pixels[i] = r;
        t.pixels[i + 1] = g;
        t.pixels[i + 2] = b;
        t.pixels[i + 3] = a;
    }
    return t;
}

}  // namespace eng
