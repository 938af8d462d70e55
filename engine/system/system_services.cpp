#include "engine/system/system_services.h"

#ifdef __ANDROID__
#include <SDL.h>
#endif
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/system/web_address.h"

extern char** environ;

namespace eng {

SystemServices::SystemServices(Log& log) : log_(log) {
    const char* env = std::getenv("MG_URL_OPENER");
    opener_ = env && *env ? env : "xdg-open";
}

SystemServices::~SystemServices() {
    reap_openers();
}

bool SystemServices::open_url(std::string_view address) {
    reap_openers();
    if (std::string problem = web_address_problem(address); !problem.empty()) {
        log_.warning("open_url refused '" + printable_address(address) + "': " + problem);
        return false;
    }
    std::string url(address);
#ifdef __ANDROID__
    // No programs to start on a phone: the system's browser takes the address.
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_.warning("open_url could not open '" + url + "': " + SDL_GetError());
        return false;
    }
    return true;
#endif
    std::string problem;
    const pid_t pid = start_opener(url, problem);
    if (pid <= 0) {
        log_.warning("open_url could not start '" + opener_ + "': " + problem);
        return false;
    }
    children_.push_back(pid);
    return true;
}

pid_t SystemServices::start_opener(const std::string& url, std::string& problem) const {
    // Everything the child needs is made here: between fork and exec only async-signal-safe
    // calls are allowed (other threads may hold the allocator's lock). So the PATH lookup that
    // execvp would do is done now, into the list of candidate files.
    std::vector<std::string> candidates;
    if (opener_.find('/') != std::string::npos) {
        candidates.push_back(opener_);
    } else {
        const char* path = std::getenv("PATH");
        std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
        for (size_t start = 0; start <= dirs.size();) {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            std::string dir = dirs.substr(start, end - start);
            candidates.push_back((dir.empty() ? std::string(".") : dir) + "/" + opener_);
            start = end + 1;
        }
    }
    std::vector<const char*> files;
    for (const std::string& c : candidates) files.push_back(c.c_str());
    std::string name = opener_;
    char* argv[] = {name.data(), const_cast<char*>(url.c_str()), nullptr};

    // The child writes exec's errno into this pipe; a successful exec closes it (close-on-exec),
    // so the parent reads either an error or the end of the file. posix_spawn would be simpler,
    // but where it is built on a plain fork (qemu-user's clone, some libcs) it reports a program
    // that could not be started as started.
    const int max_fd = static_cast<int>(std::clamp(sysconf(_SC_OPEN_MAX), 256L, 65536L));
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        problem = std::strerror(errno);
        return -1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        problem = std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return -1;
    }
    if (pid == 0) {
        // The browser outlives us; it has no business holding our files (the settings file...).
        for (int fd = 3; fd < max_fd; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
        int error = ENOENT;
        for (const char* file : files) {
            execve(file, argv, environ);
            // A candidate that exists but cannot run is the more telling error.
            if (errno != ENOENT && errno != ENOTDIR) error = errno;
        }
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    int error = 0;
    ssize_t n;
    do {
        n = read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n == static_cast<ssize_t>(sizeof error)) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        problem = std::strerror(error);
        return -1;
    }
    return pid;
}

void SystemServices::reap_openers(bool wait) {
    for (size_t i = 0; i < children_.size();) {
        int status = 0;
        pid_t r = waitpid(children_[i], &status, wait ? 0 : WNOHANG);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) {
            ++i;
            continue;
        }
        if (r > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            log_.warning("open_url: '" + opener_ + "' failed (" +
                         (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                            : std::string("killed by a signal")) +
                         ")");
        children_.erase(children_.begin() + static_cast<long>(i));
    }
}

}  // namespace eng
