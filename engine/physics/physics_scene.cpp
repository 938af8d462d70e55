#include "engine/physics/internal/physics_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace eng::detail {

namespace {
// Reads `client` as a btCollisionObject and its user pointer as a PhysicsBody, so whatever enters
// this Bullet world must carry a PhysicsBody or null there.
PhysicsBody* body_of(const void* client) {
    return client ? static_cast<PhysicsBody*>(
                        static_cast<const btCollisionObject*>(client)->getUserPointer())
                  : nullptr;
}

// The range test comes first because shifting by a negative count or by 32 and more is undefined;
// such layers match no mask.
bool on_layer(const Object& o, uint32_t mask) {
    const int layer = o.layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Nearest hit that passes the query's filters; remembers which child of a compound it hit.
struct RayQuery : btCollisionWorld::ClosestRayResultCallback {
    RayQuery(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers,
             const Object* ignore)
        : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers), ignore_(ignore) {}

    // Replaces Bullet's group and mask test instead of adding to it, so collision filters have no
    // say in what a ray hits.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* b = body_of(proxy->m_clientObject);
        if (!b || !b->in_world()) return false;
        if (b->trigger() && !triggers_) return false;
        if (&b->object() == ignore_ || !on_layer(b->object(), mask_)) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        // For a compound, Bullet puts the child number in m_triangleIndex; a plain convex shape
        // has no shape info and yields -1. Bullet reports only hits no farther than the last
        // accepted one, so the final part belongs to the same hit as the base class's fraction and
        // normal.
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
    }

    int part = -1;
    uint32_t mask_;
    bool triggers_;
    const Object* ignore_;
};

// Every trigger volume a moving sphere passes through.
struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    explicit TriggerSweep(const PhysicsBody& self) : self_(self) {
        // The base class's filter test stays in use: the sweep asks for SensorTrigger proxies, and
        // a trigger's own mask must accept DefaultFilter in return, or it is passed by.
        m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
        m_collisionFilterMask = btBroadphaseProxy::SensorTrigger;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* b = body_of(proxy->m_clientObject);
        return b && b != &self_ && b->trigger() && ConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        if (PhysicsBody* b = static_cast<PhysicsBody*>(r.m_hitCollisionObject->getUserPointer()))
            if (std::find(hits.begin(), hits.end(), b) == hits.end()) hits.push_back(b);
        return m_closestHitFraction;  // keep 1: every crossing counts, not only the nearest
    }
    std::vector<PhysicsBody*> hits;
    const PhysicsBody& self_;
};
}  // namespace

PhysicsScene::PhysicsScene(PhysicsWorld& owner, const PhysicsSettings& settings)
    : owner_(owner), settings_(settings) {
    // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms: 4.4 MB per
    // scene, a tenth of the game's memory headless, where a course has one moving ball and a few
    // obstacles touching it. Both pools fall back to the heap when full, so a small pool only
    // moves the rare overflow there.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), config_.get());
    dynamics_->setGravity(to_bt(settings_.gravity));
    // Push penetrating bodies apart by position only, never by velocity: otherwise a landing ball
    // pops up by more than its few-millimetre contact threshold, and every landing would begin
    // a second collision.
    dynamics_->getSolverInfo().m_splitImpulse = true;
    dynamics_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Only moving bodies need their bounds refreshed every substep; static ones are refreshed
    // when code moves them. Measured 4-7 times faster steps on a course.
    dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsScene::~PhysicsScene() {
    // The components outlive us: make them forget their bodies before the bodies go.
    for (auto& b : bodies_) {
        for (Collider* c : b->colliders()) {
            c->body_ = nullptr;
            c->physics_ = nullptr;
        }
        if (RigidBody* rb = b->rigid()) {
            rb->body_ = nullptr;
            rb->physics_ = nullptr;
        }
    }
    bodies_.clear();
}

void PhysicsScene::remember_world(World& world) {
    world_id_ = world.id();
}

// bodies_ holds unique_ptrs, so growing or reordering it moves only the pointers: the returned
// reference and the components' body_ stay valid.
PhysicsBody& PhysicsScene::make_body(Object& object, RigidBody* rigid) {
    auto body = std::make_unique<PhysicsBody>(*this, object, rigid);
    body->index = bodies_.size();
    bodies_.push_back(std::move(body));
    return *bodies_.back();
}

// Swaps the body with the last one and pops it. With three bodies, destroying index 0 puts body 2
// in slot 0 and sets its index to 0; with a stale index, its own removal would hit the wrong slot.
// Callers must clear or replace the components' body_ pointers.
void PhysicsScene::destroy_body(PhysicsBody& body) {
    const size_t i = body.index;
    if (i + 1 != bodies_.size()) {
        std::swap(bodies_[i], bodies_.back());
        bodies_[i]->index = i;
    }
    bodies_.pop_back();
}

// Takes over colliders that already joined on their own: each non-trigger one leaves its
// standalone body, which is destroyed, and becomes a part of this one. Those without physics_ have
// not joined yet and attach later through add(Collider&). The shape is built once, after the parts
// are in.
void PhysicsScene::add(RigidBody& rb) {
    if (rb.body_) return;
    for (RigidBody* other : rb.object().get_components<RigidBody>())
        if (other != &rb && other->body_) {
            rb.world().log().error(
                "'" + rb.object().name() +
                "' has more than one RigidBody; only the first one is simulated");
            return;
        }
    remember_world(rb.world());
    PhysicsBody& body = make_body(rb.object(), &rb);
    rb.physics_ = &owner_;
    rb.body_ = &body;
    for (Collider* c : rb.object().get_components<Collider>()) {
        if (!c->physics_ || c->is_trigger()) continue;
        if (c->body_) {
            tracker_.forget(*c);
            PhysicsBody* standalone = c->body_;
            standalone->remove_collider(*c);
            destroy_body(*standalone);
        }
        body.add_collider(*c);
        c->body_ = &body;
    }
    body.rebuild();
}

void PhysicsScene::remove(RigidBody& rb) {
    PhysicsBody* body = rb.body_;
    rb.physics_ = nullptr;
    if (!body) return;
    // A copy, because destroy_body frees the body that owns the list while the last loop still
    // needs it.
    const std::vector<Collider*> colliders = body->colliders();
    for (Collider* c : colliders) {
        tracker_.forget(*c);
        c->body_ = nullptr;
        c->physics_ = nullptr;
    }
    // Cleared before the colliders are added again: add(Collider&) would otherwise attach them to
    // the destroyed body.
    rb.body_ = nullptr;
    rb.velocity_ = rb.angular_velocity_ = Vec3::zero();
    destroy_body(*body);
    // Colliders that stay (the body alone was removed) stand on their own from now on.
    for (Collider* c : colliders)
        if (c->is_active_and_enabled()) add(*c);
}

void PhysicsScene::add(Collider& c) {
    if (c.body_) return;
    remember_world(c.world());
    c.physics_ = &owner_;
    // A trigger gets its own body even beside a RigidBody. Other colliders join the rigid body
    // only if this same owner already simulates it; if it is enabled later, add(RigidBody&)
    // collects them.
    if (!c.is_trigger())
        if (RigidBody* rb = c.object().get_component<RigidBody>();
            rb && rb->body_ && rb->physics_ == &owner_) {
            rb->body_->add_collider(c);
            c.body_ = rb->body_;
            rb->body_->rebuild();
            return;
        }
    PhysicsBody& body = make_body(c.object(), nullptr);
    body.add_collider(c);
    c.body_ = &body;
    body.rebuild();
}

void PhysicsScene::remove(Collider& c) {
    PhysicsBody* body = c.body_;
    c.physics_ = nullptr;
    if (!body) return;
    tracker_.forget(c);
    c.body_ = nullptr;
    body->remove_collider(c);
    // A rigid body lives on without this collider, even if it was the last, and needs a new shape;
    // a standalone body goes with its collider.
    if (body->rigid())
        body->rebuild();
    else
        destroy_body(*body);
}

// Joining again lets add pick the body that suits the new trigger flag: a collider turned trigger
// moves from the rigid body to one of its own.
void PhysicsScene::refresh(Collider& c) {
    if (!c.body_) return;
    remove(c);
    add(c);
}

size_t PhysicsScene::body_count() const {
    return static_cast<size_t>(dynamics_->getNumCollisionObjects());
}

void PhysicsScene::adopt(World& world) {
    adopted_ = true;
    remember_world(world);
    // Rigid bodies go first so that colliders attach straight to them; the other way round, each
    // would get a standalone body that add(RigidBody&) must tear down.
    for (RigidBody* rb : world.find_all_components<RigidBody>())
        if (rb->is_active_and_enabled() && !rb->body_) add(*rb);
    for (Collider* c : world.find_all_components<Collider>())
        if (c->is_active_and_enabled() && !c->body_) add(*c);
}

void PhysicsScene::step(World& world, float dt) {
    if (!adopted_) adopt(world);
    if (!(dt > 0.0f)) return;
    movers_.clear();
    dynamic_bodies_.clear();
    // Index loop: a body may rebuild itself here, but none joins or leaves.
    for (size_t i = 0; i < bodies_.size(); ++i)
        bodies_[i]->begin_step(dt, movers_, dynamic_bodies_);

    const float longest = settings_.substep > 0.0f ? settings_.substep : dt;
    // Rounds up to keep pieces within the limit: 0.02 s at 1/240 s gives 4.8, hence 5 pieces of
    // 0.004 s. The small subtraction absorbs float error, so 1/60 s stays at 4 pieces even if the
    // quotient lands just above 4.
    const int pieces = std::max(1, static_cast<int>(std::ceil(dt / longest - 1e-4f)));
    const float h = dt / static_cast<float>(pieces);
    for (int k = 0; k < pieces; ++k) {
        // The end of piece k: with 4 pieces the movers are placed at 0.25, 0.5, 0.75 and 1,
        // reaching their target on the last substep.
        const float fraction = static_cast<float>(k + 1) / static_cast<float>(pieces);
        for (PhysicsBody* m : movers_) m->place_mover(fraction);
        substep(h);
    }
    for (PhysicsBody* d : dynamic_bodies_) d->end_step();
    // Must stay last: handlers may destroy bodies, and movers_ and dynamic_bodies_ hold raw
    // pointers, which the next step clears before use.
    dispatch(world);
}

// The hooks wrap the Bullet step so that velocities from before a contact are still known after
// the solver changed them. The scan and the sweeps both report to tracker_ before end_substep
// closes the substep.
void PhysicsScene::substep(float h) {
    for (PhysicsBody* d : dynamic_bodies_) d->before_substep();
    // maxSubSteps 0: exactly one Bullet step of h, no interpolation.
    dynamics_->stepSimulation(h, 0, h);
    for (PhysicsBody* d : dynamic_bodies_) d->after_substep(h);
    tracker_.scan(*dispatcher_, events_);
    for (PhysicsBody* d : dynamic_bodies_) sweep_triggers(*d);
    tracker_.end_substep(events_);
}

void PhysicsScene::sweep_triggers(PhysicsBody& body) {
    // Bodies that moved less than their own size in the substep cannot skip a volume between
    // two contact scans; only the fast ones pay for a sweep.
    const float r = body.inner_radius();
    Collider* self = body.main_collider();
    if (!(r > 0.0f) || !self) return;
    const btVector3& from = body.swept_from();
    const btVector3& to = body.swept_to();
    // With r = 0.1 m the sweep starts at 0.1 m of travel per substep, which is 24 m/s at 1/240 s.
    if ((to - from).length2() < btScalar(r * r)) return;
    btSphereShape probe(r);
    TriggerSweep sweep(body);
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(from);
    b.setOrigin(to);
    dynamics_->convexSweepTest(&probe, a, b, sweep);
    for (PhysicsBody* t : sweep.hits)
        if (Collider* trigger = t->main_collider()) tracker_.swept_pass(*trigger, *self, events_);
}

void PhysicsScene::dispatch(World& world) {
    // Handlers may make colliders join or leave (which forgets their pairs): take the list first.
    std::vector<PhysicsEvent> events;
    events.swap(events_);
    for (const PhysicsEvent& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        switch (e.kind) {
            case PhysicsEvent::Kind::TriggerEnter:
                world.send_trigger_enter(a->object(), *b);
                // The first handler may have destroyed either collider, so both handles are looked
                // up again; if one is gone, the second call is dropped.
                if ((a = e.a.get()) && (b = e.b.get())) world.send_trigger_enter(b->object(), *a);
                break;
            case PhysicsEvent::Kind::TriggerExit:
                world.send_trigger_exit(a->object(), *b);
                if ((a = e.a.get()) && (b = e.b.get())) world.send_trigger_exit(b->object(), *a);
                break;
            case PhysicsEvent::Kind::CollisionBegin: {
                Collision for_a{b, &b->object(), e.point, e.normal, e.velocity_a - e.velocity_b};
                world.send_collision_begin(a->object(), for_a);
                if ((a = e.a.get()) && (b = e.b.get())) {
                    // Normal and relative velocity change sign for the other side: if a falls at
                    // (0, -3, 0) onto a resting b, a's object gets (0, -3, 0) and b's gets (0, 3,
                    // 0).
                    Collision for_b{a, &a->object(), e.point, -e.normal,
                                    e.velocity_b - e.velocity_a};
                    world.send_collision_begin(b->object(), for_b);
                }
                break;
            }
        }
    }
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the buffer's capacity for the next step
}

// Casts a finite segment, since Bullet takes two end points and reports a hit as a fraction
// between them. `hit` is written only on success; a zero, negative or NaN max_distance misses.
bool PhysicsScene::ray_cast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask,
                            bool hit_triggers, const Object* ignore, RaycastHit& hit) const {
    const Vec3 dir = direction.normalized();
    if (dir == Vec3::zero() || !(max_distance > 0.0f)) return false;
    float length = max_distance;
    if (!std::isfinite(length)) {
        // Unlimited: just past the far side of everything in the world. A huge fixed length
        // would cost the hit point its precision in single-precision Bullet.
        btVector3 lo, hi;
        broadphase_->getBroadphaseAabb(lo, hi);
        if (lo.x() > hi.x()) return false;  // empty world
        const btVector3 o = to_bt(origin);
        btScalar far = 0;
        // Bits 0, 1 and 2 of i choose high or low x, y and z, so i = 5 takes high x, low y, high
        // z. The farthest corner bounds the distance to anything in the box.
        for (int i = 0; i < 8; ++i) {
            const btVector3 corner(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(),
                                   i & 4 ? hi.z() : lo.z());
            far = std::max(far, (corner - o).length());
        }
        length = static_cast<float>(far) + 1.0f;
    }
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + dir * length);
    RayQuery query(from, to, layer_mask, hit_triggers, ignore);
    dynamics_->rayTest(from, to, query);
    if (!query.hasHit()) return false;
    const PhysicsBody* b =
        static_cast<const PhysicsBody*>(query.m_collisionObject->getUserPointer());
    Collider* c = b ? b->collider_for_part(query.part) : nullptr;
    if (!c) return false;
    // Scaled by length, as max_distance may be infinite: a fraction of 0.25 on an 8 m segment is 2
    // m.
    hit.distance = static_cast<float>(query.m_closestHitFraction) * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = from_bt(query.m_hitNormalWorld.normalized());
    hit.collider_handle = c;
    return true;
}

}  // namespace eng::detail
