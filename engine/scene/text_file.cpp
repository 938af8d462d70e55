#include "engine/scene/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

bool write_file_atomically(const std::filesystem::path& file, const std::string& text,
                           std::string& error) {
    // Only a regular file is replaced: the rename would put the scene in place of a device, a
    // pipe or a link (not through it) as readily as of an older scene.
    struct stat st;
    if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = file.string() + ": " +
                (S_ISLNK(st.st_mode)   ? "a symbolic link; save to the file it points at instead"
                 : S_ISDIR(st.st_mode) ? "a folder, not a regular file"
                                       : "not a regular file (a device, pipe or socket)") +
                "; nothing was written";
        return false;
    }
    // A temporary file beside the target, synced, then renamed over it and the folder synced:
    // a crash or a full disk leaves the old scene whole, never half a new one.
    std::filesystem::path tmp = file;
    tmp += ".tmp-" + std::to_string(::getpid());
    auto fail = [&](const char* doing) {
        error = tmp.string() + ": " + doing + " failed (" + std::strerror(errno) + ")";
        ::unlink(tmp.c_str());
        return false;
    };
    ::unlink(tmp.c_str());  // made new: nothing that stood at the name is written through
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("creating");
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return fail("writing");
        }
        done += size_t(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("syncing");
    }
    if (::close(fd) != 0) return fail("closing");
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("renaming into place");
    const std::filesystem::path dir =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}

}  // namespace eng
