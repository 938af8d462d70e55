#pragma once
// Private to engine/physics.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics_event.h"

class btDispatcher;

namespace eng::detail {

// Remembers which collider pairs touch or overlap, substep by substep, and turns the changes into
// events: trigger enter and exit once per entry and exit, collision begin once per contact.
// A pair whose collider leaves the simulation is forgotten without an event.
class ContactTracker {
public:
    // After a substep: reads Bullet's contact manifolds, records what touches, and appends the
    // enter and begin events of pairs that started.
    void scan(btDispatcher& dispatcher, std::vector<PhysicsEvent>& out);
    // A fast body's sweep crossed `trigger` between the last two scans. If the pair overlapped at
    // neither scan, the pass is reported as an enter and an exit.
    void swept_pass(Collider& trigger, Collider& other, std::vector<PhysicsEvent>& out);
    // Closes the substep: pairs not seen in it have ended (trigger pairs report their exit).
    void end_substep(std::vector<PhysicsEvent>& out);
    void forget(const Collider& c);
    size_t size() const { return pairs_.size(); }

private:
    struct Key {
        uint64_t lo, hi;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi);
        }
    };
    struct Pair {
        Handle<Collider> a, b;
        bool trigger;
        uint64_t seen;  // last substep in which the pair still touched
    };
    static uint64_t id_of(const Collider& c);
    static Key key_of(const Collider& a, const Collider& b);

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    uint64_t substep_ = 1;
};

}  // namespace eng::detail
