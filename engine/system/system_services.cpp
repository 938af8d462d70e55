#include "engine/system/system_services.h"

#include <spawn.h>
#include <sys/wait.h>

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
    char* argv[] = {opener_.data(), url.data(), nullptr};
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
    // The browser outlives us; it has no business holding our files (the settings file...).
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    int rc = posix_spawnp(&pid, opener_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log_.warning("open_url could not start '" + opener_ + "': " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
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
