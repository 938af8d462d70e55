#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/world_system.h"

namespace eng {

class Log;

// What the game asks of the device: open a web address, keep the screen awake, quit. The frame
// loop adds it to the world as a system; game code reaches it with
// world.find_system<SystemServices>(). The window layer applies the screen-sleep setting and the
// frame loop ends the run when quit_requested() turns true.
class SystemServices : public WorldSystem {
public:
    // Screen-sleep timeout values, as the platform the game was written for spells them: a
    // positive number is seconds of inactivity before the screen dims.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    // The opener command: $MG_URL_OPENER when set and not empty, else "xdg-open".
    explicit SystemServices(Log& log);
    ~SystemServices() override;

    // Starts the opener with the address as its one argument (no shell, so nothing in the
    // address is interpreted) and returns at once; on Android the system's browser opens it.
    // Anything but an http:// or https:// address with a host is refused with a warning line that
    // says why. Returns whether the opener was started.
    bool open_url(std::string_view address);
    // A program name (looked up in PATH) or a path; the address is appended as the last argument.
    void set_url_opener(std::string command) { opener_ = std::move(command); }
    const std::string& url_opener() const { return opener_; }
    // Collects finished openers (logging a failed one) so none lingers as a zombie. With `wait`
    // it blocks until all have finished. Also runs once per frame.
    void reap_openers(bool wait = false);
    size_t running_openers() const { return children_.size(); }

    void set_screen_sleep_timeout(int timeout) { sleep_timeout_ = timeout; }
    bool screen_never_sleeps() const { return sleep_timeout_ == kNeverSleep; }

    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    void frame_end(World&) override { reap_openers(); }

private:
    // Forks and execs the opener; the child's pid, or -1 with `problem` saying why it could not
    // start (no such program, not executable...).
    pid_t start_opener(const std::string& url, std::string& problem) const;

    Log& log_;
    std::string opener_;
    std::vector<pid_t> children_;
    int sleep_timeout_ = kSystemSetting;
    bool quit_requested_ = false;
};

}  // namespace eng
