#include "engine/analytics/event_log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

EventLogFile::EventLogFile(std::filesystem::path path, size_t cap_bytes)
    : path_(std::move(path)), cap_(cap_bytes) {}

long EventLogFile::append(std::string_view line, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path_.string() + ": " + std::strerror(errno);
        return -1;
    }
    std::string whole(line);
    whole += '\n';
    bool ok = write_all(fd, whole);
    int saved = errno;
    off_t size = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    if (!ok) {
        error = path_.string() + ": " + std::strerror(saved);
        return -1;
    }
    return size > 0 && static_cast<size_t>(size) > cap_ ? trim(error) : 0;
}

long EventLogFile::trim(std::string& error) {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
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
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || !write_all(fd, std::string_view(all).substr(cut)) || ::fsync(fd) != 0) {
        error = tmp.string() + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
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
