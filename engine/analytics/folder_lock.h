#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace eng {

// One process at a time in a data folder's analytics: a lock file holding the owner's pid. The
// lock is the kernel's (flock) on the open file, so it goes with its process however that ends:
// a lock file a killed game left behind is taken over at once, with no guess from a pid that may
// since belong to another process. The pid in the file only names the owner to whoever is
// refused. Released when the object goes.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Result { Taken, HeldByOther, Failed };
    // Takes the lock at `file` (made if missing, with its folder). HeldByOther: `owner` is the
    // pid the file names (0 if it names none). Failed: `error` says why (a read-only folder, a
    // lock path that is no regular file).
    Result take(const std::filesystem::path& file, pid_t& owner, std::string& error);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace eng
