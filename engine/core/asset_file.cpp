/*
 * Loads a whole asset into the caller's buffer and reduces every outcome to one of four results.
 * Both outputs are emptied first, then the path picks the reader: on Android a relative path goes
 * through SDL in chunks, and everything else goes to read_regular_file, whose finer results are
 * folded into AssetRead. Either way the size limit is enforced, and a failed read leaves the
 * buffer empty.
 */
#include "engine/core/asset_file.h"

#include <SDL.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/regular_file.h"

namespace eng {

namespace {

#ifdef __ANDROID__
template <class Bytes>
AssetRead read_through_sdl(const std::filesystem::path& file, Bytes& bytes, std::string& error,
                           std::uint64_t max_bytes) {
    const std::string too_large = "larger than " + std::to_string(max_bytes) + " bytes";
    SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!in) {
        error = SDL_GetError();
        return AssetRead::Missing;
    }
    // An unknown size skips both the early refusal and the reserve, so the check inside the loop
    // is what holds such a stream to the limit.
    const Sint64 size = SDL_RWsize(in);  // -1 when the stream cannot tell
    if (size > 0 && static_cast<std::uint64_t>(size) > max_bytes) {
        SDL_RWclose(in);
        error = too_large;
        return AssetRead::TooLarge;
    }
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    AssetRead result = AssetRead::Done;
    std::array<char, 64 * 1024> chunk;
    // SDL keeps its last error until it is cleared, so a message left by an earlier call would
    // otherwise pass for a read fault after the loop.
    SDL_ClearError();
    while (size_t got = SDL_RWread(in, chunk.data(), 1, chunk.size())) {
        // Tested before the insert, so the buffer never grows past the limit; exactly max_bytes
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
    // A fault or an overrun can come after some chunks were stored, and a partial asset must not
    // reach the caller.
    if (result != AssetRead::Done) bytes.clear();
    return result;
}
#endif

}  // namespace

template <class Bytes>
AssetRead read_asset_file(const std::filesystem::path& file, Bytes& bytes, std::string& error,
                          std::uint64_t max_bytes) {
    bytes.clear();
    error.clear();
#ifdef __ANDROID__
    // A relative path names one of the APK's assets, which only SDL can read.
    if (file.is_relative()) return read_through_sdl(file, bytes, error, max_bytes);
#endif
    // The regular-file reader: a pipe or device at an asset's path is refused, not waited on.
    switch (read_regular_file(file, max_bytes, bytes, error)) {
        case FileRead::Done:
            return AssetRead::Done;
        case FileRead::Missing:
            return AssetRead::Missing;
        // NotRegular covers folders as well as pipes and devices, so a second stat tells them
        // apart. A folder counts as Missing; if that stat fails, the result is Unreadable. The
        // error text from the reader is kept in both cases.
        case FileRead::NotRegular: {
            struct stat st;
            const bool folder = ::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            return folder ? AssetRead::Missing : AssetRead::Unreadable;
        }
        case FileRead::TooLarge:
            return AssetRead::TooLarge;
        case FileRead::Unreadable:
            break;
    }
    return AssetRead::Unreadable;
}

// The template's body is in this source file, so other files can link only against the buffer
// types instantiated here.
template AssetRead read_asset_file(const std::filesystem::path&, std::string&, std::string&,
                                   std::uint64_t);
template AssetRead read_asset_file(const std::filesystem::path&, std::vector<std::uint8_t>&,
                                   std::string&, std::uint64_t);

}  // namespace eng
