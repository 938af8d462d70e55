#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

enum class AssetRead {
    Done,
    Missing,     // no such file, or a folder (on Android: not among the APK's assets either)
    TooLarge,    // over the caller's limit; nothing was read
    Unreadable,  // there, but not a regular file (pipe, device), or opening or reading it failed
};

// Larger than any asset the game ships; a wrong path cannot swallow the memory.
inline constexpr std::uint64_t kMaxAssetBytes = 256u << 20;

// Reads a whole asset file into `bytes`: a regular file only, opened without blocking (see
// regular_file.h), so a pipe or device at an asset's path is refused rather than waited on; on
// Android a relative path comes out of the APK's assets through SDL. Every loader reads its file
// through here and parses the bytes itself. On anything but Done, `error` holds the reason and
// `bytes` is left empty. Bytes is std::string or std::vector<uint8_t>.
template <class Bytes>
AssetRead read_asset_file(const std::filesystem::path& file, Bytes& bytes, std::string& error,
                          std::uint64_t max_bytes = kMaxAssetBytes);

}  // namespace eng
