#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace eng {

// The bytes of a binary asset (sound, image) for a decoder, read through the engine's asset
// reader (so on Android they come out of the APK). Throws ContentError "<file>: no such <kind>
// file", "<file>: <kind> file is larger than <N> MB" or "<file>: cannot be read (<why>)". The cap
// keeps a wrong path (a disk image, a device) from swallowing memory.
std::vector<uint8_t> read_asset_bytes(const std::filesystem::path& file, std::uintmax_t max_bytes,
                                      const char* kind);

}  // namespace eng
