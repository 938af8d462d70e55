/*
 * Takes an exclusive kernel lock on a file without waiting for it, then writes this process's pid
 * into that file. take makes the folder, then opens, checks and locks the file, closing the
 * descriptor again if the check or the lock fails. Only success stores the descriptor in fd_,
 * which the destructor closes.
 */
#include "engine/analytics/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace eng {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the flock
}

FolderLock::Result FolderLock::take(const std::filesystem::path& file, pid_t& owner,
                                    std::string& error) {
    owner = 0;
    std::error_code ec;
    if (!std::filesystem::create_directories(file.parent_path(), ec) && ec) {
        error = file.parent_path().string() + ": " + ec.message();
        return Result::Failed;
    }
    // No O_TRUNC: until the lock is ours, the file may still name a running owner. O_NONBLOCK
    // keeps the open from waiting on a special file before the type check.
    const int fd = ::open(file.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = file.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = file.string() + ": not a regular file";
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            char text[32] = {};
            // from_chars stops at the newline after the pid; text that does not start with a
            // number leaves owner at 0.
            const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            if (n > 0) std::from_chars(text, text + n, owner);
            ::close(fd);
            return Result::HeldByOther;
        }
        ::close(fd);
        error = file.string() + ": " + std::strerror(err);
        return Result::Failed;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != ssize_t(pid.size())) {
        // The lock holds all the same; only the name of its owner is missing.
    }
    fd_ = fd;
    return Result::Taken;
}

}  // namespace eng
