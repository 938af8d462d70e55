/*
 * Turns Bullet's contact manifolds into enter, exit and begin events by comparing each substep
 * with the remembered pairs. scan() stamps pairs that still touch with the current substep number
 * and adds new ones; end_substep() drops pairs with an older stamp and advances the number, so it
 * must follow scan() in every substep. swept_pass() belongs between the two, while pairs_ still
 * holds the overlaps of both the previous and the latest scan.
 */
#include "engine/physics/contact_tracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/physics_body.h"

namespace eng::detail {

namespace {
// A contact begins once the surfaces are this close (metres); Bullet reports points a little
// ahead of touching. It then lasts while Bullet keeps any point for the pair, so a rolling or
// resting ball does not begin again with every jitter.
constexpr float kTouch = 0.005f;
// A trigger overlap starts at real penetration and ends once the gap opens past this.
constexpr float kTriggerStay = 0.002f;

PhysicsBody* body_of(const btCollisionObject* o) {
    return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}
}  // namespace

uint64_t ContactTracker::id_of(const Collider& c) {
    // The slot fills the high 32 bits and the generation the low ones: slot 3, generation 2 gives
    // 0x300000002. A reused slot with a new generation is thus a different collider.
    return (uint64_t(c.slot()) << 32) | c.generation();
}

ContactTracker::Key ContactTracker::key_of(const Collider& a, const Collider& b) {
    const uint64_t x = id_of(a), y = id_of(b);
    // Bullet may report a pair in either order; sorting makes ids 7 and 4 give {4, 7} both ways.
    return {std::min(x, y), std::max(x, y)};
}

void ContactTracker::scan(btDispatcher& dispatcher, std::vector<PhysicsEvent>& out) {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Bullet keeps a manifold while bounding boxes overlap, even with no contact points.
        if (points == 0) continue;
        PhysicsBody* ba = body_of(m->getBody0());
        PhysicsBody* bb = body_of(m->getBody1());
        if (!ba || !bb) continue;
        // Distance is negative in penetration, so the smallest is the deepest: -0.004 wins over
        // 0.001.
        int deepest = 0;
        for (int p = 1; p < points; ++p)
            if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance())
                deepest = p;
        const btManifoldPoint& cp = m->getContactPoint(deepest);
        Collider* ca = ba->collider_for_part(cp.m_index0);
        Collider* cb = bb->collider_for_part(cp.m_index1);
        if (!ca || !cb) continue;
        const bool trigger = ba->trigger() || bb->trigger();
        const float distance = cp.getDistance();
        const Key key = key_of(*ca, *cb);
        auto it = pairs_.find(key);
        if (it != pairs_.end()) {
            // A trigger pair that entered at -0.001 is still stamped at 0.0015 but not at 0.002,
            // so end_substep() then reports its exit.
            if (!trigger || distance < kTriggerStay) it->second.seen = substep_;
            continue;
        }
        if (trigger ? distance >= 0.0f : distance > kTouch) continue;
        PhysicsEvent e{};
        if (trigger) {
            const bool a_is_trigger = ba->trigger();
            e.kind = PhysicsEvent::Kind::TriggerEnter;
            e.a = a_is_trigger ? ca : cb;
            e.b = a_is_trigger ? cb : ca;
        } else {
            // The rigid body's side hears of it first, whatever order Bullet found the pair in.
            const bool swap = !ba->rigid() && bb->rigid();
            e.kind = PhysicsEvent::Kind::CollisionBegin;
            e.a = swap ? cb : ca;
            e.b = swap ? ca : cb;
            e.point =
                from_bt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * btScalar(0.5));
            // Bullet's normal points from its body B towards A; negating it on a swap keeps it
            // pointing from e.b towards e.a.
            e.normal = from_bt(swap ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB);
            // The solver has already changed the current velocities, so the event carries those
            // saved before the substep.
            e.velocity_a = from_bt((swap ? bb : ba)->velocity_before_substep());
            e.velocity_b = from_bt((swap ? ba : bb)->velocity_before_substep());
        }
        pairs_.emplace(key, Pair{e.a, e.b, trigger, substep_});
        out.push_back(e);
    }
}

void ContactTracker::swept_pass(Collider& trigger, Collider& other,
                                std::vector<PhysicsEvent>& out) {
    // A remembered pair gets its enter and exit from scan() and end_substep(); reporting it here
    // too would duplicate them.
    if (pairs_.contains(key_of(trigger, other))) return;
    PhysicsEvent e{};
    e.a = &trigger;
    e.b = &other;
    e.kind = PhysicsEvent::Kind::TriggerEnter;
    out.push_back(e);
    e.kind = PhysicsEvent::Kind::TriggerExit;
    out.push_back(e);
}

void ContactTracker::end_substep(std::vector<PhysicsEvent>& out) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seen == substep_) {
            ++it;
            continue;
        }
        if (it->second.trigger) {
            PhysicsEvent e{};
            e.kind = PhysicsEvent::Kind::TriggerExit;
            // The stored order keeps the trigger in e.a, as in the enter event.
            e.a = it->second.a;
            e.b = it->second.b;
            out.push_back(e);
        }
        it = pairs_.erase(it);
    }
    ++substep_;
}

void ContactTracker::forget(const Collider& c) {
    const uint64_t id = id_of(c);
    // The collider may be either half of a sorted key, so every entry is checked.
    std::erase_if(pairs_,
                  [id](const auto& entry) { return entry.first.lo == id || entry.first.hi == id; });
}

}  // namespace eng::detail
