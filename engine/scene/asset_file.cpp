/*
 * Reads a whole file from the file system into memory, checking in turn that it is a regular file,
 * that its size is known and that it fits the cap. Any failure throws ContentError, so a caller
 * never gets partial data.
 */
#include "engine/scene/asset_file.h"

#include <fstream>
#include <string>

#include "engine/scene/content_error.h"

namespace eng {

std::vector<uint8_t> read_asset_file(const std::filesystem::path& file, std::uintmax_t max_bytes,
                                     const char* kind) {
    const std::string name = file.string();
    std::error_code ec;
    // With an error code passed, a failed query returns false instead of throwing, so directories
    // and inaccessible paths are reported as missing too.
    if (!std::filesystem::is_regular_file(file, ec))
        throw ContentError(name + ": no such " + kind + " file");
    auto size = std::filesystem::file_size(file, ec);
    if (ec) throw ContentError(name + ": cannot be read (" + ec.message() + ")");
    if (size > max_bytes)
        throw ContentError(name + ": " + kind + " file is larger than " +
                           std::to_string(max_bytes >> 20) + " MB");
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(size);
    // A file that shrank after its size was taken gives a short read, which fails here.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        throw ContentError(name + ": cannot be read");
    return bytes;
}

}  // namespace eng
