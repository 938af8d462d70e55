#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace eng {

void Log::info(std::string_view line) {
    record(std::string(line));
}

void Log::warning(std::string_view line) {
    ++warning_count_;
    record("warning: " + std::string(line));
}

void Log::error(std::string_view line) {
    ++error_count_;
    record("error: " + std::string(line));
}

void Log::flush() {
    std::fflush(stdout);
}

int Log::add_listener(Listener listener) {
    const int id = next_listener_id_++;
    listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void Log::remove_listener(int id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [id](const ListenerSlot& slot) { return slot.id == id; });
    if (it == listeners_.end()) return;
    if (dispatch_depth_ > 0) {
        // Erasing now would shift the slots under the running dispatch loop.
        it->fn.reset();
    } else {
        listeners_.erase(it);
    }
}

void Log::record(std::string line) {
    if (echo_) {
        // One write per line so lines from a crashing process are whole; flushing every line
        // keeps them ordered with output from child processes and visible before a crash.
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
        line.pop_back();
    }
    if (lines_.size() / 2 >= history_limit_)
        lines_.erase(lines_.begin(), lines_.end() - std::ptrdiff_t(history_limit_));
    lines_.push_back(std::move(line));
    if (listeners_.empty()) return;

    // A listener may log again, which appends to lines_ and invalidates references into it.
    const std::string recorded = lines_.back();
    ++dispatch_depth_;
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Listener> fn = listeners_[i].fn;
        if (fn) (*fn)(recorded);
    }
    if (--dispatch_depth_ == 0) {
        std::erase_if(listeners_, [](const ListenerSlot& slot) { return !slot.fn; });
    }
}

}  // namespace eng
