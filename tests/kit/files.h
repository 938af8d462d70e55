#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace kit {

// Writes `text` to `file` as it stands (no folders made); a failed write is a test failure at the
// caller's line, so a fixture that silently lacks its file cannot pass.
void write_text(const std::filesystem::path& file, const std::string& text);

// The whole file, bytes as they are; empty when it cannot be read.
std::string read_text(const std::filesystem::path& file);

// File names in `dir`, sorted, so listings compare in a stable order.
std::vector<std::string> names_in(const std::filesystem::path& dir);

}  // namespace kit
