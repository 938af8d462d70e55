/*
 * Keeps the timed calls and per-frame routines of components. Both hold their component by handle,
 * so entries of a destroyed one are dropped when next reached instead of being run. Calls run in
 * order of due time, then of scheduling, with the sequence number breaking ties and also marking
 * which calls existed when a run began. Code run from here may add or cancel entries, so both
 * loops avoid holding iterators or references across it.
 */
#include "engine/scene/delayed_calls.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/registry.h"

namespace eng {

void DelayedCalls::schedule(Component& target, const OperationInfo& op, double due,
                            float interval) {
    calls_.push_back({Handle<Component>(&target), &op, due, interval, next_sequence_++});
}

void DelayedCalls::cancel(const Component& target, std::string_view op) {
    std::erase_if(calls_, [&](const Call& c) {
        // Slot and generation are compared together, so a later entity reusing the slot is not
        // mistaken for this one.
        return c.target.slot == target.slot() && c.target.generation == target.generation() &&
               c.op->name == op;
    });
}

void DelayedCalls::cancel_all(const Component& target) {
    std::erase_if(calls_, [&](const Call& c) {
        return c.target.slot == target.slot() && c.target.generation == target.generation();
    });
}

bool DelayedCalls::pending(const Component& target, std::string_view op) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.target.slot == target.slot() && c.target.generation == target.generation() &&
               c.op->name == op;
    });
}

void DelayedCalls::run_due(double now) {
    const uint64_t limit = next_sequence_;
    for (;;) {
        // Earliest due call scheduled before this run began; a call scheduled by a call waits
        // for the next frame, so a zero interval cannot spin.
        auto best = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->sequence >= limit || it->due > now) continue;
            if (best == calls_.end() || it->due < best->due ||
                (it->due == best->due && it->sequence < best->sequence))
                best = it;
        }
        if (best == calls_.end()) return;
        // Copied and erased before the call, because the operation may itself schedule or cancel
        // and so invalidate the iterator.
        Call call = *best;
        calls_.erase(best);
        Component* target = call.target.get();
        if (!target) continue;
        if (call.interval >= 0.0f) {
            Call again = call;
            // Counts from the due time, not from now, so repeats do not drift. Due at 1.0 with
            // interval 0.1 and now at 1.35, it runs once and is queued for 1.1; later runs catch
            // up one call at a time.
            again.due += std::max(call.interval, 1e-4f);
            again.sequence = next_sequence_++;
            // Queued before the operation runs, so an operation that cancels itself removes its
            // own next repeat.
            calls_.push_back(again);
        }
        call.op->call(*target, {});
    }
}

void DelayedCalls::start_routine(Component& owner, std::function<bool()> step) {
    routines_.push_back({Handle<Component>(&owner), std::move(step)});
}

void DelayedCalls::stop_routines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner.slot == owner.slot() && r.owner.generation == owner.generation())
            r.stopped = true;
}

void DelayedCalls::run_routines() {
    const size_t count = routines_.size();  // routines started by a routine begin next frame
    for (size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped || !routines_[i].owner.get()) {
            routines_[i].stopped = true;
            continue;
        }
        auto step = routines_[i].step;  // the vector may grow while it runs
        // Looked up again by index after the step, which may have moved the storage. A routine
        // stopped during its own step stays stopped even if it returns true.
        if (!step()) routines_[i].stopped = true;
    }
    std::erase_if(routines_, [](const Routine& r) { return r.stopped; });
}

}  // namespace eng
