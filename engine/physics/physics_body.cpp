#include "engine/physics/internal/physics_body.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/physics_scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace eng::detail {

namespace {

// Equal to within float noise from recomposing a pose through a parent change.
bool same_pose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

}  // namespace

namespace {
using Filter = btBroadphaseProxy::CollisionFilterGroups;

// Who meets whom. Static and kinematic pieces never meet each other (nothing would move them);
// triggers meet moving things, and a moving trigger also meets static scenery.
struct Groups {
    int group;
    int mask;
};
Groups filter_for(BodyMode mode, bool trigger) {
    const bool moving = mode == BodyMode::Moving || mode == BodyMode::Kinematic;
    if (trigger)
        return {Filter::SensorTrigger, Filter::DefaultFilter | Filter::KinematicFilter |
                                           (moving ? Filter::StaticFilter : 0)};
    switch (mode) {
        case BodyMode::Dynamic:
            return {Filter::DefaultFilter, Filter::AllFilter};
        case BodyMode::Static:
            return {Filter::StaticFilter, Filter::AllFilter ^ Filter::StaticFilter};
        default:
            return {Filter::KinematicFilter, Filter::DefaultFilter | Filter::SensorTrigger};
    }
}

// Bullet's damping is the fraction of velocity lost per second; drag is an exponential rate.
btScalar damping_from_drag(float drag) {
    return drag > 0.0f ? btScalar(1.0f - std::exp(-drag)) : btScalar(0);
}
}  // namespace

PhysicsBody::PhysicsBody(PhysicsScene& scene, Object& object, RigidBody* rigid)
    : scene_(scene), object_(object), rigid_(rigid) {}

PhysicsBody::~PhysicsBody() {
    remove_from_world();
}

bool PhysicsBody::has_part(const Collider& c) const {
    return in_world_ && std::find(parts_.begin(), parts_.end(), &c) != parts_.end();
}

Collider* PhysicsBody::collider_for_part(int index) const {
    if (parts_.empty()) return nullptr;
    if (compound_ && index >= 0 && index < static_cast<int>(parts_.size())) return parts_[index];
    return parts_[0];
}

void PhysicsBody::add_collider(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end())
        colliders_.push_back(&c);
}

void PhysicsBody::remove_collider(Collider& c) {
    std::erase(colliders_, &c);
}

void PhysicsBody::report(const Collider& c, const std::string& problem) const {
    object_.world().log().error(c.type_name() + " on '" + object_.name() +
                                "' is left out of the simulation: " + problem);
}

void PhysicsBody::remove_from_world() {
    if (!in_world_) return;
    // Whatever rested on this body must notice it is gone (Bullet leaves sleepers hanging).
    btDispatcher& dispatcher = *scene_.dynamics().getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == bt_.get()   ? m->getBody1()
                                         : m->getBody1() == bt_.get() ? m->getBody0()
                                                                      : nullptr;
        if (other) const_cast<btCollisionObject*>(other)->activate(true);
    }
    scene_.dynamics().removeRigidBody(bt_.get());
    in_world_ = false;
}

void PhysicsBody::add_to_world() {
    const Groups g = filter_for(mode_, trigger_);
    scene_.dynamics().addRigidBody(bt_.get(), g.group, g.mask);
    in_world_ = true;
}

btTransform PhysicsBody::pose_from_transform() const {
    const Transform& t = object_.transform();
    const Quat r = t.rotation();
    Vec3 p = t.position();
    if (!rigid_) p = p + r * offset_;
    return to_bt(p, r);
}

void PhysicsBody::rebuild() {
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    const BodyMode old_mode = mode_;
    if (bt_) {
        linear = bt_->getLinearVelocity();
        angular = bt_->getAngularVelocity();
    } else if (rigid_) {
        linear = to_bt(rigid_->velocity_);
        angular = to_bt(rigid_->angular_velocity_);
    }
    remove_from_world();
    bt_.reset();
    shapes_.clear();
    parts_.clear();
    root_ = nullptr;
    compound_ = false;
    inner_radius_ = 0.0f;

    if (rigid_) {
        applied_ = read_rigid_settings();
        // A scene can hold any number here; the default stands in for an unusable one.
        if (!rigid_->mass_acceptable(applied_.mass, 1.0f)) rigid_->mass_ = applied_.mass = 1.0f;
        mode_ = applied_.kinematic ? BodyMode::Kinematic : BodyMode::Dynamic;
    } else {
        mode_ = has_moved_ ? BodyMode::Moving : BodyMode::Static;
    }
    trigger_ = !rigid_ && !colliders_.empty() && colliders_[0]->is_trigger();
    scale_ = object_.transform().lossy_scale();

    struct Piece {
        Collider* collider;
        btCollisionShape* shape;
        Vec3 offset;
    };
    std::vector<Piece> pieces;
    for (Collider* c : colliders_) {
        std::string problem;
        std::optional<ColliderShape> desc = c->shape(problem);
        if (desc && desc->kind == ColliderShape::Kind::TriangleMesh && mode_ == BodyMode::Dynamic) {
            object_.world().log().warning(
                c->type_name() + " on '" + object_.name() +
                "': a dynamic rigid body cannot use a triangle mesh; using its convex hull");
            desc->kind = ColliderShape::Kind::ConvexHull;
        }
        btCollisionShape* shape = desc ? shapes_.make(*desc, scale_, problem) : nullptr;
        if (!shape) {
            report(*c, problem);
            continue;
        }
        const float inner = ShapeStore::inner_radius(*desc, scale_);
        inner_radius_ = pieces.empty() ? inner : std::min(inner_radius_, inner);
        pieces.push_back({c, shape, scale(desc->center, scale_)});
    }

    offset_ = Vec3::zero();
    if (!rigid_) {
        if (pieces.empty()) return;  // a standalone collider without a usable shape stays out
        root_ = pieces[0].shape;
        offset_ = pieces[0].offset;
        parts_.push_back(pieces[0].collider);
    } else if (pieces.size() == 1 && pieces[0].offset == Vec3::zero()) {
        root_ = pieces[0].shape;
        parts_.push_back(pieces[0].collider);
    } else {
        // Several colliders, an offset one, or none at all (a body that only falls).
        btCompoundShape* compound = shapes_.make_compound();
        for (const Piece& p : pieces) {
            btTransform local;
            local.setIdentity();
            local.setOrigin(to_bt(p.offset));
            compound->addChildShape(local, p.shape);
            parts_.push_back(p.collider);
        }
        root_ = compound;
        compound_ = true;
    }

    const bool dynamic = mode_ == BodyMode::Dynamic;
    const btScalar mass = dynamic ? btScalar(applied_.mass) : btScalar(0);
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        root_->calculateLocalInertia(mass, inertia);
        // A body without colliders still needs to turn like something: a 1 m ball.
        if (inertia.isZero()) inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, root_, inertia);
    info.m_startWorldTransform = pose_from_transform();
    bt_ = std::make_unique<btRigidBody>(info);
    bt_->setUserPointer(this);
    bt_->setInterpolationWorldTransform(info.m_startWorldTransform);
    int flags = bt_->getCollisionFlags();
    if (mode_ == BodyMode::Moving || mode_ == BodyMode::Kinematic)
        flags =
            (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    bt_->setCollisionFlags(flags);
    apply_material();
    if (mode_ == BodyMode::Moving) bt_->forceActivationState(DISABLE_DEACTIVATION);

    if (dynamic) {
        apply_dynamic_settings();
        // A body that was kinematic starts dynamic life at rest, where code put it.
        if (old_mode == BodyMode::Kinematic) linear = angular = btVector3(0, 0, 0);
        bt_->setLinearVelocity(linear);
        bt_->setAngularVelocity(angular);
        const PhysicsSettings& s = scene_.settings();
        bt_->setSleepingThresholds(s.sleep_linear_speed, s.sleep_angular_speed);
        if (inner_radius_ > 0.0f) {
            bt_->setCcdMotionThreshold(inner_radius_);
            bt_->setCcdSweptSphereRadius(inner_radius_ * 0.9f);
        }
    }
    still_time_ = 0.0f;
    substep_start_ = info.m_startWorldTransform.getOrigin();
    stamp_ = object_.transform().change_stamp();
    add_to_world();
}

void PhysicsBody::apply_material() {
    if (!bt_) return;
    const PhysicsMaterial m = parts_.empty() ? PhysicsMaterial{} : parts_[0]->material();
    bt_->setFriction(m.friction);
    bt_->setRollingFriction(m.rolling_friction);
    // Without it a ball spun about the vertical by a wall would never come to rest.
    bt_->setSpinningFriction(m.rolling_friction);
    bt_->setRestitution(m.bounciness);
}

PhysicsBody::RigidSettings PhysicsBody::read_rigid_settings() const {
    const RigidBody& r = *rigid_;
    return {r.mass_,        r.drag_,        r.angular_drag_, r.max_angular_velocity_,
            r.use_gravity_, r.is_kinematic_};
}

void PhysicsBody::apply_rigid_settings() {
    if (!rigid_) return;
    RigidSettings now = read_rigid_settings();
    if (now == applied_) return;
    if (now.mass != applied_.mass && !rigid_->mass_acceptable(now.mass, applied_.mass))
        rigid_->mass_ = now.mass = applied_.mass;
    if (now.kinematic != applied_.kinematic) {
        rebuild();
        return;
    }
    const bool mass_changed = now.mass != applied_.mass;
    applied_ = now;
    if (mode_ != BodyMode::Dynamic || !bt_) return;
    if (mass_changed) apply_mass();
    apply_dynamic_settings();
}

void PhysicsBody::apply_mass() {
    btVector3 inertia(0, 0, 0);
    const btScalar mass = applied_.mass;
    root_->calculateLocalInertia(mass, inertia);
    if (inertia.isZero()) inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    bt_->setMassProps(mass, inertia);
    bt_->updateInertiaTensor();
}

void PhysicsBody::apply_dynamic_settings() {
    bt_->setDamping(damping_from_drag(applied_.drag), damping_from_drag(applied_.angular_drag));
    if (applied_.use_gravity) {
        bt_->setFlags(bt_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        bt_->setGravity(scene_.dynamics().getGravity());
    } else {
        bt_->setFlags(bt_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        bt_->setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsBody::teleport(const btTransform& pose) {
    bt_->setWorldTransform(pose);
    bt_->setInterpolationWorldTransform(pose);
    if (mode_ == BodyMode::Kinematic) {
        bt_->setLinearVelocity(btVector3(0, 0, 0));
        bt_->setAngularVelocity(btVector3(0, 0, 0));
        bt_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        bt_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        still_time_ = 0.0f;
    }
    substep_start_ = pose.getOrigin();  // a teleport is no motion: nothing to sweep
    bt_->activate(true);
    scene_.dynamics().updateSingleAabb(bt_.get());
}

void PhysicsBody::begin_step(float dt, std::vector<PhysicsBody*>& movers,
                             std::vector<PhysicsBody*>& dynamics) {
    if (rigid_) apply_rigid_settings();
    if (!bt_ || !in_world_) return;
    const Transform& t = object_.transform();
    if (t.change_stamp() != stamp_) {
        stamp_ = t.change_stamp();
        if (t.lossy_scale() != scale_) {
            const btTransform before = bt_->getWorldTransform();
            rebuild();
            if (mode_ == BodyMode::Moving && bt_) {
                bt_->setWorldTransform(before);
                bt_->setInterpolationWorldTransform(before);
            }
        } else if (mode_ == BodyMode::Static &&
                   same_pose(bt_->getWorldTransform(), pose_from_transform())) {
            // Touched but not moved (a course detached from its parent keeps its world pose):
            // it stays static, so it never keeps the bodies resting on it awake.
            return;
        } else if (mode_ == BodyMode::Static) {
            // First motion of a static collider: from now on it glides as a kinematic body.
            const btTransform before = bt_->getWorldTransform();
            has_moved_ = true;
            rebuild();
            bt_->setWorldTransform(before);
            bt_->setInterpolationWorldTransform(before);
        }
        if (!bt_) return;
        switch (mode_) {
            case BodyMode::Moving:
                glide_from_ = bt_->getWorldTransform();
                glide_to_ = pose_from_transform();
                if (!gliding_) bt_->forceActivationState(DISABLE_DEACTIVATION);
                gliding_ = true;
                movers.push_back(this);
                break;
            case BodyMode::Dynamic:
            case BodyMode::Kinematic:
                teleport(pose_from_transform());
                break;
            case BodyMode::Static:
                break;
        }
    } else if (mode_ == BodyMode::Moving && gliding_) {
        // Stopped: let it fall asleep like any still kinematic body.
        gliding_ = false;
        bt_->forceActivationState(ACTIVE_TAG);
        bt_->setDeactivationTime(0);
    } else if (mode_ == BodyMode::Kinematic) {
        still_time_ += dt;
    }
    if (mode_ == BodyMode::Dynamic) {
        awake_at_start_ = bt_->isActive();
        dynamics.push_back(this);
    }
}

void PhysicsBody::place_mover(float fraction) {
    btTransform pose;
    pose.setOrigin(glide_from_.getOrigin().lerp(glide_to_.getOrigin(), fraction));
    pose.setRotation(glide_from_.getRotation().slerp(glide_to_.getRotation(), fraction));
    bt_->setWorldTransform(pose);
}

void PhysicsBody::before_substep() {
    velocity_before_ = bt_->getLinearVelocity();
    swept_from_ = substep_start_;
    swept_to_ = substep_start_ = bt_->getWorldTransform().getOrigin();
    if (rigid_->pending_force_ != Vec3::zero())
        bt_->applyCentralForce(to_bt(rigid_->pending_force_));
}

btVector3 PhysicsBody::velocity_before_substep() const {
    return mode_ == BodyMode::Dynamic ? velocity_before_ : bt_->getLinearVelocity();
}

void PhysicsBody::after_substep(float h) {
    if (!bt_->isActive()) return;
    const btScalar cap = std::max(0.0f, applied_.max_angular_velocity);
    const btVector3 w = bt_->getAngularVelocity();
    if (w.length2() > cap * cap)
        bt_->setAngularVelocity(cap > 0 ? w * (cap / w.length()) : btVector3(0, 0, 0));
    // Time spent slower than the thresholds, kept apart from Bullet's deactivation time: Bullet
    // restarts that whenever a moving kinematic neighbour (a door sliding past a ball that leans
    // on it) wakes the island, which kept such a ball "moving" for ever, so it could never be
    // shot again. at_rest() reads it; putting bodies to sleep stays with Bullet's clock.
    calm_time_ = calm() ? calm_time_ + h : 0.0f;
    // The same question asked of where the body goes rather than how fast it goes this instant:
    // a ball that a passing windmill arm or door keeps tapping jumps to a high speed for a
    // substep or two and moves a millimetre, then lies still again, so the speed test alone
    // woke it at every pass and it could never be shot. Its travel smoothed over the sleep time
    // stays far under the threshold; a body that really goes somewhere (more than about 1 cm
    // within the sleep time) exceeds it within a few substeps.
    const PhysicsSettings& s = scene_.settings();
    const float smoothing = std::max(s.sleep_time, h);
    // drift += (travel / h - drift) * h / smoothing, without dividing by the substep, which may be
    // tiny.
    const btVector3 travel = bt_->getWorldTransform().getOrigin() - substep_start_;
    drift_ += (travel - drift_ * h) / smoothing;
    if (!std::isfinite(drift_.length2())) drift_ = btVector3(0, 0, 0);
    steady_time_ =
        drift_.length2() < s.sleep_linear_speed * s.sleep_linear_speed ? steady_time_ + h : 0.0f;
    // Bullet's own sleep waits two seconds; the game needs to know about a stopped ball sooner.
    if (bt_->getActivationState() != ISLAND_SLEEPING &&
        bt_->getDeactivationTime() >= scene_.settings().sleep_time)
        sleep();
}

bool PhysicsBody::calm() const {
    const PhysicsSettings& s = scene_.settings();
    return bt_->getLinearVelocity().length2() < s.sleep_linear_speed * s.sleep_linear_speed &&
           bt_->getAngularVelocity().length2() < s.sleep_angular_speed * s.sleep_angular_speed;
}

void PhysicsBody::end_step() {
    if (rigid_) rigid_->pending_force_ = Vec3::zero();
    if (!awake_at_start_ && !bt_->isActive()) return;
    const btTransform& pose = bt_->getWorldTransform();
    Transform& t = object_.transform();
    t.set_position_and_rotation(from_bt(pose.getOrigin()), from_bt(pose.getRotation()));
    stamp_ = t.change_stamp();
}

bool PhysicsBody::at_rest() const {
    if (!bt_ || !in_world_) return false;
    if (mode_ == BodyMode::Kinematic) return still_time_ >= scene_.settings().kinematic_sleep_time;
    if (bt_->getActivationState() == ISLAND_SLEEPING) return true;
    // Woken only by a neighbour, not set moving: still at rest, also while the neighbour keeps
    // tapping it without taking it anywhere.
    const float needed = scene_.settings().sleep_time;
    return (calm_time_ >= needed && calm()) || steady_time_ >= needed;
}

void PhysicsBody::sleep() {
    if (!bt_) return;
    if (mode_ == BodyMode::Kinematic) {
        still_time_ = scene_.settings().kinematic_sleep_time;
        return;
    }
    bt_->setActivationState(ISLAND_SLEEPING);
    bt_->setLinearVelocity(btVector3(0, 0, 0));
    bt_->setAngularVelocity(btVector3(0, 0, 0));
    // Asleep is at rest: a neighbour's touch that wakes it must move it to end that.
    drift_ = btVector3(0, 0, 0);
    steady_time_ = std::max(steady_time_, scene_.settings().sleep_time);
}

void PhysicsBody::set_moving() {
    if (!bt_ || mode_ != BodyMode::Dynamic) return;
    calm_time_ = 0.0f;
    steady_time_ = 0.0f;
    drift_ = bt_->getLinearVelocity();
}

void PhysicsBody::wake_up() {
    if (!bt_) return;
    calm_time_ = 0.0f;
    steady_time_ = 0.0f;
    if (mode_ == BodyMode::Kinematic)
        still_time_ = 0.0f;
    else
        bt_->activate(true);
}

}  // namespace eng::detail
