/*
 * Support for the fuzz targets: a scratch folder per process for loaders that read files, and
 * checks that recognise known faults by exception message or by input text. The two text scanners
 * look at raw input before a parser has seen it, so they go by characters alone. is_known_fault
 * asks for the build switch itself, while the scanners leave that to their callers.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

namespace mg_fuzz {

Scratch::Scratch() {
    std::error_code ec;
    // With an error_code a missing folder gives false instead of an exception.
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    dir_ = base / ("mg-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    // An earlier process with the same id may have left files here.
    clear();
}

// A name with a subfolder needs that folder to be created beforehand.
std::filesystem::path Scratch::write(const std::string& name, std::string_view contents) const {
    const auto file = dir_ / name;
    // The stream is a temporary, so it is flushed and closed before the path is returned to a
    // reader.
    std::ofstream(file, std::ios::binary)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return file;
}

// Keeps dir_ itself, so write() works straight afterwards, but subfolders are gone and must be
// made again.
void Scratch::clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

std::filesystem::path assets_dir() {
    return MG_ASSETS_DIR;
}

bool tolerating_known_faults() {
#ifdef MG_FUZZ_KNOWN_FAULTS
    return true;
#else
    return false;
#endif
}

bool is_known_fault(std::string_view what) {
    if (!tolerating_known_faults()) return false;
    for (std::string_view known : {
             "[json.exception.out_of_range",  // 1e400 in any JSON reader
             "std::bad_alloc", "vector::reserve", "cannot create std::vector",  // mesh counts
             "stof", "stod", "stoi",  // script numbers beyond a float or an int
         })
        if (what.find(known) != std::string_view::npos) return true;
    return false;
}

// In a text of 40 bytes, "vertices 50" reads 5, then 50, which is above 40, and returns true. A
// word with no number after it leaves the count at 0.
bool mesh_counts_beyond_text(std::string_view mesh) {
    for (std::string_view word : {"vertices", "submesh"}) {
        for (size_t at = mesh.find(word); at != std::string_view::npos;
             at = mesh.find(word, at + 1)) {
            size_t i = at + word.size();
            while (i < mesh.size() && (mesh[i] == ' ' || mesh[i] == '\t')) ++i;
            uint64_t count = 0;
            for (; i < mesh.size() && mesh[i] >= '0' && mesh[i] <= '9'; ++i) {
                count = count * 10 + static_cast<uint64_t>(mesh[i] - '0');
                // Comparing after each digit also prevents overflow, since count is no larger than
                // the text length before the next multiplication by ten.
                if (count > mesh.size()) return true;
            }
        }
    }
    return false;
}

// Both bracket kinds share one level: with depth 2, "[[[" returns true at the third bracket, while
// "[{}]" peaks at 2 and passes.
bool nests_deeper_than(std::string_view json, int depth) {
    int level = 0;
    bool in_string = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (in_string) {
            // Step over the escaped character, so an escaped quote does not end the string and
            // expose the brackets inside it.
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            if (++level > depth) return true;
        } else if (c == '}' || c == ']') {
            --level;
        }
    }
    return false;
}

}  // namespace mg_fuzz
