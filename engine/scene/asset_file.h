#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace eng {

// The bytes of a binary asset (sound, image) for a decoder. Throws ContentError "<file>: no such
// <kind> file", "<file>: <kind> file is larger than <N> MB" or "<file>: cannot be read". The cap
// keeps a wrong path (a disk image, a device) from swallowing memory.
std::vector<uint8_t> read_asset_file(const std::filesystem::path& file, std::uintmax_t max_bytes,
                                     const char* kind);

}  // namespace eng
