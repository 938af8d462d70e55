#pragma once
#include <filesystem>
#include <string>

namespace eng {

// Writes `text` to `file` so that a crash or a full disk leaves the old file whole, never half
// a new one: a temporary file beside it, synced, renamed over it, the folder synced. False with
// `error` (naming the file and what failed) otherwise.
bool write_file_atomically(const std::filesystem::path& file, const std::string& text,
                           std::string& error);

}  // namespace eng
