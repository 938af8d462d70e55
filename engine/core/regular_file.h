#pragma once
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

// How large each kind of file a player, a designer or a script writer hands the game may be.
// Past its cap a file is refused with an error saying so, before any of it is kept in memory.
// The caps sit far above what the game writes, and far below what could hold start-up or take
// the memory.
namespace file_caps {
// settings.json: the game writes under 1 KB; the editor's scanner keys (three per scanned object)
// would need some ten thousand objects to come near.
inline constexpr std::uint64_t kSettings = 512 * 1024;
// links.json and analytics.json: a few hand-written lines each.
inline constexpr std::uint64_t kLinks = 256 * 1024;
inline constexpr std::uint64_t kAnalyticsConfig = 256 * 1024;
// analytics/sent.json: {"seq": N}.
inline constexpr std::uint64_t kSentMarker = 64 * 1024;
// One line of analytics/events.jsonl. The file itself is held to its own cap (1 MB by default,
// EventLogFile); of a larger one only its last cap's worth is read.
inline constexpr std::uint64_t kEventLine = 64 * 1024;
// Automation scripts (the game's --script) and edit scripts (the editor's): the longest course
// script is under 3 KB.
inline constexpr std::uint64_t kScript = 4 * 1024 * 1024;
// Scene files: the course scene, all 50 courses, is 3.5 MB.
inline constexpr std::uint64_t kScene = 64 * 1024 * 1024;
}  // namespace file_caps

enum class FileRead {
    Done,
    Missing,     // no such file (or no folder for it)
    NotRegular,  // a folder, named pipe, device or socket: nothing was opened for reading
    TooLarge,    // over the caller's cap; nothing was kept
    Unreadable,  // there, but opening or reading it failed (permissions, I/O error)
};

// A regular file opened for reading without blocking, whatever stands at its path: a named pipe
// with no writer, a device or a folder is refused before it can hold the caller, with the kind
// in the error ("a named pipe, not a regular file"). Errors never name the path; callers do.
class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    FileRead open(const std::filesystem::path& file, std::string& error);
    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The size now (the file may grow or shrink under the reader); -1 on failure.
    off_t size() const;
    // Reads up to `count` bytes at `offset` into `out` (replacing it); fewer at the end.
    bool read_at(off_t offset, size_t count, std::string& out, std::string& error) const;
    void close();

private:
    int fd_ = -1;
};

// The whole of `file`, at most `max_bytes` of it, into `bytes` (std::string or
// std::vector<uint8_t>). On anything but Done `bytes` is empty and `error` says why, without the
// path: "larger than 256 KB", "a folder, not a regular file", "cannot be read: Permission
// denied". A file that grows past the cap while being read is refused too.
template <class Bytes>
FileRead read_regular_file(const std::filesystem::path& file, std::uint64_t max_bytes, Bytes& bytes,
                           std::string& error);

// "512 KB", "64 MB", "100 bytes": a cap as an error message gives it.
std::string size_words(std::uint64_t bytes);

}  // namespace eng
