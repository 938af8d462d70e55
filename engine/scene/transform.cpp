/*
 * Stores the local pose as the source of truth and derives the world pose from it on demand.
 * Setters change local values, then mark the whole subtree dirty under one new stamp; world
 * getters go through update_world(), which refreshes stale ancestors first. World-space setters
 * convert through the parent's refreshed pose, so they too end up writing local values only.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/object.h"

namespace eng {

namespace {
// One counter serves all transforms, so a later change has the larger stamp wherever in the tree
// it happens.
uint64_t next_stamp() {
    static uint64_t stamp = 0;
    return ++stamp;
}
// An axis divided by zero gives 0 instead of infinity or NaN: (6, 5, 4) by (2, 0, 1) is (3, 0, 4).
Vec3 safe_divide(Vec3 a, Vec3 b) {
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

void Transform::mark_changed() {
    // The whole subtree moves with it: a short walk for the shallow trees the game moves.
    const uint64_t stamp = next_stamp();
    dirty_ = true;
    change_stamp_ = stamp;
    for (Transform* c : children_) c->mark_changed_from_parent(stamp);
}

// Does not stop at nodes that are already dirty: their stamp must still move, or an observer that
// noted the earlier one would miss this change.
void Transform::mark_changed_from_parent(uint64_t stamp) {
    dirty_ = true;
    change_stamp_ = stamp;
    for (Transform* c : children_) c->mark_changed_from_parent(stamp);
}

void Transform::update_world() const {
    // Stopping here is sound because marking reaches all descendants: a clean node has clean
    // ancestors.
    if (!dirty_) return;
    if (parent_) {
        parent_->update_world();
        world_rotation_ = parent_->world_rotation_ * local_rotation_;
        world_scale_ = scale(parent_->world_scale_, local_scale_);
        // Scale, turn, then move: under an unrotated parent at x = 10 with scale 2, local x = 1
        // lands at 12.
        world_position_ = parent_->world_position_ +
                          parent_->world_rotation_ * scale(parent_->world_scale_, local_position_);
    } else {
        world_position_ = local_position_;
        world_rotation_ = local_rotation_;
        world_scale_ = local_scale_;
    }
    dirty_ = false;
}

void Transform::set_local_position(Vec3 p) {
    local_position_ = p;
    mark_changed();
}
void Transform::set_local_rotation(Quat q) {
    local_rotation_ = q.normalized();
    mark_changed();
}
void Transform::set_local_scale(Vec3 s) {
    local_scale_ = s;
    mark_changed();
}

Vec3 Transform::position() const {
    update_world();
    return world_position_;
}
Quat Transform::rotation() const {
    update_world();
    return world_rotation_;
}
Vec3 Transform::lossy_scale() const {
    update_world();
    return world_scale_;
}

void Transform::set_position(Vec3 world) {
    if (parent_) {
        // The cached fields are read directly below, so they must be fresh. The conversion then
        // undoes move, turn and scale in that order: world x = 12 under a parent at 10 with scale
        // 2 gives local 1.
        parent_->update_world();
        local_position_ =
            safe_divide(parent_->world_rotation_.inverse() * (world - parent_->world_position_),
                        parent_->world_scale_);
    } else {
        local_position_ = world;
    }
    mark_changed();
}

void Transform::set_rotation(Quat world) {
    local_rotation_ = (parent_ ? parent_->rotation().inverse() * world : world).normalized();
    mark_changed();
}

void Transform::set_position_and_rotation(Vec3 world_position, Quat world_rotation) {
    // Either order gives the same pose, since the local position depends on the parent's rotation
    // and not on this one's.
    set_rotation(world_rotation);
    set_position(world_position);
}

Vec3 Transform::transform_point(Vec3 local) const {
    update_world();
    return world_position_ + world_rotation_ * scale(world_scale_, local);
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    update_world();
    return safe_divide(world_rotation_.inverse() * (world - world_position_), world_scale_);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, which makes set_parent() refuse to hang one under
// itself.
bool Transform::is_child_of(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

bool Transform::set_parent(Transform* new_parent, bool keep_world) {
    if (new_parent == parent_) return true;
    if (new_parent && new_parent->is_child_of(*this)) return false;
    // Read before the links change, because update_world() follows parent_.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossy_scale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = new_parent;
    if (parent_) parent_->children_.push_back(this);
    if (keep_world) {
        if (parent_) {
            parent_->update_world();
            local_rotation_ = (parent_->world_rotation_.inverse() * wr).normalized();
            // On an axis where the new parent's scale is 0, the local scale and position become 0,
            // so the world pose cannot be kept there.
            local_scale_ = safe_divide(ws, parent_->world_scale_);
            local_position_ =
                safe_divide(parent_->world_rotation_.inverse() * (wp - parent_->world_position_),
                            parent_->world_scale_);
        } else {
            local_position_ = wp;
            local_rotation_ = wr;
            local_scale_ = ws;
        }
    }
    mark_changed();
    // Comes last, so that whatever it calls sees the new links and no stale pose.
    object_.on_parent_changed();
    return true;
}

size_t Transform::sibling_index() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Takes one name per round: "arm/hand" finds child "arm", then "hand" below it. The first sibling
// with a matching name wins and there is no going back to try a later one of the same name. An
// empty path returns this transform, and "arm/" gives the same result as "arm".
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->object_.name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace eng
