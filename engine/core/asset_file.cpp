/*
 * Loads a whole file into the caller's buffer through an SDL stream, in chunks of up to 64 KiB.
 * The size limit is applied twice: to the size the stream reports, before reading, and to the
 * bytes as they arrive.
 */
#include "engine/core/asset_file.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace eng {

template <class Bytes>
AssetRead read_asset_file(const std::filesystem::path& file, Bytes& bytes, std::string& error,
                          std::uint64_t max_bytes) {
    bytes.clear();
    error.clear();
    const std::string too_large = "larger than " + std::to_string(max_bytes) + " bytes";
#ifndef __ANDROID__
    // stdio opens a folder for reading; for a loader it is no file at all.
    if (std::error_code ec; std::filesystem::is_directory(file, ec)) {
        error = "a folder, not a file";
        return AssetRead::Missing;
    }
#endif
    SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!in) {
        error = SDL_GetError();
#ifndef __ANDROID__
        // Tells a file that would not open from an absent one; on Android a failed open counts as
        // Missing.
        if (std::error_code ec; std::filesystem::exists(file, ec)) return AssetRead::Unreadable;
#endif
        return AssetRead::Missing;
    }
    const Sint64 size = SDL_RWsize(in);  // -1 when the stream cannot tell
    if (size > 0 && static_cast<std::uint64_t>(size) > max_bytes) {
        SDL_RWclose(in);
        error = too_large;
        return AssetRead::TooLarge;
    }
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    AssetRead result = AssetRead::Done;
    std::array<char, 64 * 1024> chunk;
    // An error left by an earlier SDL call would otherwise be taken for a read fault after the
    // loop.
    SDL_ClearError();
    while (size_t got = SDL_RWread(in, chunk.data(), 1, chunk.size())) {
        // Catches a stream that gave no size or holds more than it reported; exactly max_bytes
        // still passes.
        if (bytes.size() + got > max_bytes) {
            error = too_large;
            result = AssetRead::TooLarge;
            break;
        }
        bytes.insert(bytes.end(), chunk.data(), chunk.data() + got);
    }
    // SDL_RWread returns 0 at the end and on a fault alike; only a fault leaves an error.
    if (const char* why = SDL_GetError(); result == AssetRead::Done && why && *why) {
        error = why;
        result = AssetRead::Unreadable;
    }
    SDL_RWclose(in);
    if (result != AssetRead::Done) bytes.clear();
    return result;
}

// The template body is visible only here, so another Bytes type needs its own line.
template AssetRead read_asset_file(const std::filesystem::path&, std::string&, std::string&,
                                   std::uint64_t);
template AssetRead read_asset_file(const std::filesystem::path&, std::vector<std::uint8_t>&,
                                   std::string&, std::uint64_t);

}  // namespace eng
