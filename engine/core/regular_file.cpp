/*
 * Opens and reads regular files through POSIX descriptors, refusing anything else at the path.
 * RegularFile owns one descriptor, with -1 meaning none, and open() checks the file type both
 * before and after opening, since the path may change in between. read_regular_file builds on it:
 * it opens, compares the size with the cap, then reads chunks until the end while checking the cap
 * again. Callers can instead keep a RegularFile open and fetch ranges with read_at().
 */
#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <vector>

namespace eng {

namespace {

std::string os_error(int err) {
    return std::error_code(err, std::generic_category()).message();
}

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

}  // namespace

// Uses the largest unit that divides the count evenly, so the words are exact: 262144 gives "256
// KB", 1572864 (one and a half times 1048576) gives "1536 KB", and 1500 stays "1500 bytes".
std::string size_words(std::uint64_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

RegularFile::~RegularFile() {
    close();
}

RegularFile::RegularFile(RegularFile&& other) noexcept : fd_(other.fd_) {
    // The source must give up the descriptor, or both destructors would close the same number,
    // which by then might belong to another file.
    other.fd_ = -1;
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    // Without this test, moving an object onto itself would close its own descriptor and lose it.
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void RegularFile::close() {
    if (fd_ >= 0) ::close(fd_);
    // Resetting makes a second close() harmless, which the destructor relies on after an explicit
    // close.
    fd_ = -1;
}

FileRead RegularFile::open(const std::filesystem::path& file, std::string& error) {
    // A reused object lets go of its earlier file first, so a failed open leaves it closed rather
    // than still on the old file.
    close();
    error.clear();
    // Looked at before it is opened: opening some devices has effects of its own.
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) {
        // Saved at once, because later calls, including those that build the message, may change
        // errno.
        const int err = errno;
        // ENOTDIR means that a part of the path before the last is not a folder, as in
        // "notes.txt/a", so the file cannot exist either.
        if (err == ENOENT || err == ENOTDIR) {
            error = "no such file";
            return FileRead::Missing;
        }
        error = "cannot be read: " + os_error(err);
        return FileRead::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        error = std::string(kind_of(st.st_mode)) + ", not a regular file";
        return FileRead::NotRegular;
    }
    // Without blocking: a named pipe swapped in since the look opens at once, and is refused
    // below instead of waiting for a writer that never comes.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            error = "no such file";
            return FileRead::Missing;
        }
        error = "cannot be read: " + os_error(err);
        return FileRead::Unreadable;
    }
    // Asks about the descriptor rather than the path, so the answer is about the very file that
    // will be read, even if the path was replaced after the first look.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno;
        ::close(fd);
        error = S_ISREG(st.st_mode) ? "cannot be read: " + os_error(err)
                                    : std::string(kind_of(st.st_mode)) + ", not a regular file";
        return S_ISREG(st.st_mode) ? FileRead::Unreadable : FileRead::NotRegular;
    }
    // Stored only after both checks pass, so is_open() implies a descriptor that was found to be a
    // regular file.
    fd_ = fd;
    return FileRead::Done;
}

off_t RegularFile::size() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

// pread takes its own offset and leaves the descriptor's position alone, so these calls do not
// disturb sequential reads through fd(). One call may deliver less than asked, hence the loop. A
// short `out` with a true result means the file ended first; on failure `out` is empty.
bool RegularFile::read_at(off_t offset, size_t count, std::string& out, std::string& error) const {
    out.resize(count);
    size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd_, out.data() + got, count - got, offset + off_t(got));
        // A signal interrupted the call before any data moved, so the same range is asked for
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot be read: " + os_error(errno);
            out.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    return true;
}

template <class Bytes>
FileRead read_regular_file(const std::filesystem::path& file, std::uint64_t max_bytes, Bytes& bytes,
                           std::string& error) {
    bytes.clear();
    RegularFile in;
    if (const FileRead opened = in.open(file, error); opened != FileRead::Done) return opened;
    const std::string too_large = "larger than " + size_words(max_bytes);
    // The size is only a first check and a hint for reserve: a file reported as empty or of
    // unknown size is still read to its real end below.
    const off_t size = in.size();
    if (size > 0 && static_cast<std::uint64_t>(size) > max_bytes) {
        error = too_large;
        return FileRead::TooLarge;
    }
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    std::array<char, 64 * 1024> chunk;
    while (true) {
        const ssize_t n = ::read(in.fd(), chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot be read: " + os_error(errno);
            bytes.clear();
            return FileRead::Unreadable;
        }
        // Zero bytes from a regular file means its end, which is the loop's one successful way
        // out.
        if (n == 0) break;
        // Growing while read (another process appending) counts against the cap as well.
        if (bytes.size() + static_cast<size_t>(n) > max_bytes) {
            error = too_large;
            bytes.clear();
            return FileRead::TooLarge;
        }
        bytes.insert(bytes.end(), chunk.data(), chunk.data() + n);
    }
    return FileRead::Done;
}

// These are the two buffer types callers can link against, since the template is defined in this
// source file.
template FileRead read_regular_file(const std::filesystem::path&, std::uint64_t, std::string&,
                                    std::string&);
template FileRead read_regular_file(const std::filesystem::path&, std::uint64_t,
                                    std::vector<std::uint8_t>&, std::string&);

}  // namespace eng
