#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/handle.h"

namespace eng {

class Component;
struct OperationInfo;

// Pending delayed calls and per-frame routines of all components. Calls are ordered by due time,
// then by the order they were scheduled.
class DelayedCalls {
public:
    void schedule(Component& target, const OperationInfo& op, double due, float interval);
    void cancel(const Component& target, std::string_view op);
    void cancel_all(const Component& target);
    bool pending(const Component& target, std::string_view op) const;
    // Runs the calls due at `now` that were scheduled before this call started.
    void run_due(double now);

    void start_routine(Component& owner, std::function<bool()> step);
    void stop_routines(const Component& owner);
    void run_routines();

    size_t pending_count() const { return calls_.size(); }

private:
    struct Call {
        Handle<Component> target;
        const OperationInfo* op;
        double due;
        float interval;  // < 0: once
        uint64_t sequence;
    };
    struct Routine {
        Handle<Component> owner;
        std::function<bool()> step;
        bool stopped = false;
    };
    std::vector<Call> calls_;
    std::vector<Routine> routines_;
    uint64_t next_sequence_ = 0;
};

}  // namespace eng
