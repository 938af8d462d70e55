/*
 * Reads an asset through the core reader and turns each failure result into a ContentError that
 * starts with the file path. Only a completed read returns; the reader's own reason text is used
 * just for the unreadable case, since the other two results explain themselves.
 */
#include "engine/scene/asset_bytes.h"

#include <string>

#include "engine/core/asset_file.h"
#include "engine/scene/content_error.h"

namespace eng {

std::vector<uint8_t> read_asset_bytes(const std::filesystem::path& file, std::uintmax_t max_bytes,
                                      const char* kind) {
    const std::string name = file.string();
    std::vector<uint8_t> bytes;
    std::string why;
    switch (read_asset_file(file, bytes, why, max_bytes)) {
        case AssetRead::Done:
            return bytes;
        case AssetRead::Missing:
            throw ContentError(name + ": no such " + kind + " file");
        case AssetRead::TooLarge:
            // Shifting by 20 turns bytes into whole MB, rounding down: 67108864 prints as 64.
            throw ContentError(name + ": " + kind + " file is larger than " +
                               std::to_string(max_bytes >> 20) + " MB");
        case AssetRead::Unreadable:
            break;
    }
    throw ContentError(name + ": cannot be read (" + why + ")");
}

}  // namespace eng
