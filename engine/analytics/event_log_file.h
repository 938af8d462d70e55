#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Writes all of `bytes` to `fd`, going on after short writes and interruptions.
bool write_all(int fd, std::string_view bytes);

// An append-only file of one JSON object a line. Each line reaches the file in one write() of
// the whole line with its newline, so a process killed at any moment leaves only whole lines
// behind; nothing is buffered in the process. Past `cap_bytes` the oldest half of the lines is
// dropped (the file is rewritten beside itself and renamed over, so a kill then leaves either
// file whole).
class EventLogFile {
public:
    static constexpr size_t kDefaultCap = 1024 * 1024;

    explicit EventLogFile(std::filesystem::path path, size_t cap_bytes = kDefaultCap);

    // Appends `line` (no newline in it). Returns the number of lines dropped to stay under the
    // cap (0 mostly), or -1 when the file could not be written; `error` then says why.
    long append(std::string_view line, std::string& error);

    const std::filesystem::path& path() const { return path_; }

private:
    long trim(std::string& error);

    std::filesystem::path path_;
    size_t cap_;
};

}  // namespace eng
