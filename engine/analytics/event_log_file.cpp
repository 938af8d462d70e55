#include "engine/analytics/event_log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/regular_file.h"

namespace eng {

namespace {

ssize_t system_write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}

// Of a file this far above its cap only the newest part is read (a hostile file, or one that
// grew while every rewrite failed).
off_t read_window(size_t cap) {
    return static_cast<off_t>(2 * cap + file_caps::kEventLine);
}

}  // namespace

// write may take only part of the bytes, so the rest is offered again. An interrupted call is
// retried; any other error ends the loop with errno left for the caller.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

uint64_t event_line_seq(std::string_view line) {
    nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
    if (!doc.is_object()) return 0;
    auto it = doc.find("seq");
    if (it == doc.end() || !it->is_number_unsigned()) return 0;
    const uint64_t seq = it->get<uint64_t>();
    return seq < kSeqLimit ? seq : 0;
}

EventLogFile::EventLogFile(std::filesystem::path path, size_t cap_bytes)
    : path_(std::move(path)), cap_(cap_bytes), write_(system_write) {}

long EventLogFile::append(std::string_view line, std::string& error) {
    if (line.size() + 1 > file_caps::kEventLine) {
        error = path_.string() + ": an event of " + std::to_string(line.size()) +
                " bytes, over the " + size_words(file_caps::kEventLine) + " a line may hold";
        return -1;
    }
    std::error_code ec;
    const std::filesystem::path folder = path_.parent_path();
    if (!std::filesystem::create_directories(folder, ec) && ec) {
        error = folder.string() + ": " + ec.message();
        return -1;
    }
    // Never blocks: a named pipe opens at once and is refused below. Read too, for its last byte.
    int fd = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                    0644);
    if (fd < 0) {
        const int err = errno;
        struct stat st;
        error = path_.string() + ": " +
                (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)
                     ? "not a regular file"
                     : std::string(std::strerror(err)));
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = path_.string() + ": not a regular file";
        return -1;
    }
    const off_t before = st.st_size;
    std::string whole;
    whole.reserve(line.size() + 2);
    // Half a line at the end (not from us): end it, so that it alone is lost.
    char last = '\n';
    if (before > 0 && ::pread(fd, &last, 1, before - 1) == 1 && last != '\n') whole += '\n';
    whole += line;
    whole += '\n';
    std::string_view rest = whole;
    int err = 0;
    while (!rest.empty()) {
        const ssize_t n = write_(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;
            break;
        }
        rest.remove_prefix(static_cast<size_t>(n));
    }
    if (err != 0) {
        // Whatever part of the line got in comes off again: the file ends where it ended.
        if (rest.size() != whole.size() && ::ftruncate(fd, before) != 0) {
            error = path_.string() + ": " + std::strerror(err) +
                    ", and cutting back the part written failed: " + std::strerror(errno);
        } else {
            error = path_.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return -1;
    }
    const off_t size = before + static_cast<off_t>(whole.size());
    ::close(fd);
    if (size <= 0 || static_cast<size_t>(size) <= cap_) return 0;
    // The line is in; a rewrite that fails (a full disk) is tried again at the next line.
    return std::max(trim(error), 0L);
}

EventLogFile::Scan EventLogFile::scan() const {
    Scan out;
    RegularFile in;
    std::string why;
    const FileRead opened = in.open(path_, why);
    if (opened == FileRead::Missing) return out;
    if (opened != FileRead::Done) {
        out.error = why;
        return out;
    }
    const off_t size = in.size();
    const off_t from = std::max<off_t>(0, size - read_window(cap_));
    std::string text;
    if (!in.read_at(from, static_cast<size_t>(size - from), text, out.error)) return out;
    size_t start = 0;
    out.oversized = from > 0;
    if (from > 0) {  // the oldest line read is cut: not counted
        const size_t nl = text.find('\n');
        start = nl == std::string::npos ? text.size() : nl + 1;
    }
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        const bool whole = nl != std::string::npos;
        if (!whole) nl = text.size();
        ++out.lines;
        const uint64_t seq =
            whole ? event_line_seq(std::string_view(text).substr(start, nl - start)) : 0;
        if (seq == 0) {
            if (out.torn++ == 0) out.first_torn_line = out.lines;
        }
        out.last_seq = std::max(out.last_seq, seq);
        start = nl + 1;
    }
    return out;
}

long EventLogFile::trim(std::string& error) {
    RegularFile in;
    std::string why;
    if (in.open(path_, why) != FileRead::Done) {
        error = path_.string() + ": " + why;
        return -1;
    }
    const off_t size = in.size();
    const off_t from = std::max<off_t>(0, size - read_window(cap_));
    std::string all;
    if (!in.read_at(from, static_cast<size_t>(size - from), all, why)) {
        error = path_.string() + ": " + why;
        return -1;
    }
    in.close();
    // Drop whole lines from the front until at least half the bytes are gone.
    size_t cut = 0;
    long dropped = 0;
    while (cut < all.size() / 2) {
        size_t nl = all.find('\n', cut);
        if (nl == std::string::npos) break;
        cut = nl + 1;
        ++dropped;
    }
    std::filesystem::path tmp = path_;
    tmp += ".tmp";
    // Made new: whatever stood at the name (a link, a pipe) is not written through.
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || !write_all(fd, std::string_view(all).substr(cut)) || ::fsync(fd) != 0) {
        error = tmp.string() + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return -1;
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        error = path_.string() + ": " + std::strerror(errno);
        return -1;
    }
    return dropped;
}

}  // namespace eng
