#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Writes all of `bytes` to `fd`, going on after short writes and interruptions.
bool write_all(int fd, std::string_view bytes);

// Sequence numbers stay below 2^53, where every JSON reader holds them exactly (a collector in
// JavaScript reads numbers as doubles). A number at or past it is none of ours: such a line is
// skipped as torn, such a sent marker is reset.
inline constexpr uint64_t kSeqLimit = uint64_t(1) << 53;

// The seq of an events line, 0 for a line that is not one of ours whole (torn, foreign, or a
// seq out of range).
uint64_t event_line_seq(std::string_view line);

// An append-only file of one JSON object a line. Each line reaches the file whole or not at all:
// it goes in one write() of the whole line with its newline, and a write the disk cut short is
// cut back off the file, so neither a kill nor a full disk leaves half a line for the next line
// to be glued to. A file that ends in half a line all the same (another writer, an older build)
// gets a newline before the next line, so only the torn one is lost. Nothing is buffered in the
// process. Past `cap_bytes` the oldest half of the lines is dropped (the file is rewritten beside
// itself and renamed over, so a kill then leaves either file whole). Only a regular file is
// written: a device or pipe at the path is refused.
class EventLogFile {
public:
    static constexpr size_t kDefaultCap = 1024 * 1024;

    // The write(2) the file goes through: a seam for tests that cut writes short.
    using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);

    explicit EventLogFile(std::filesystem::path path, size_t cap_bytes = kDefaultCap);

    // Appends `line` (no newline in it). Returns the number of lines dropped to stay under the
    // cap (0 mostly), or -1 when the line could not be written (the file is then as it was);
    // `error` then says why. `error` also says why a rewrite past the cap failed (the line is in,
    // and the rewrite is tried again at the next one).
    long append(std::string_view line, std::string& error);

    // What a reader finds in the file: its highest seq, and the lines that are not whole events
    // lines (torn, foreign). Of a file above twice its cap only the last cap's worth is read.
    struct Scan {
        uint64_t last_seq = 0;
        size_t lines = 0;
        size_t torn = 0;
        size_t first_torn_line = 0;  // 1-based, among the lines read
        bool oversized = false;      // above twice the cap: only its newest part was read
        std::string error;           // when the file is there but cannot be read
    };
    Scan scan() const;

    const std::filesystem::path& path() const { return path_; }
    size_t cap() const { return cap_; }
    void set_write_call(WriteCall call) { write_ = call; }

private:
    long trim(std::string& error);

    std::filesystem::path path_;
    size_t cap_;
    WriteCall write_;
};

}  // namespace eng
