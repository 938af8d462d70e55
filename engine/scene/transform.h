#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

class Object;

// Position, rotation and scale of a scene object relative to its parent, with the world pose
// cached and recomputed lazily. Scale composes per axis (no shear), which is all the game uses.
class Transform {
public:
    explicit Transform(Object& owner) : object_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return object_; }

    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    Vec3 local_euler_angles() const { return local_rotation_.to_euler(); }  // degrees, 0..360
    void set_local_position(Vec3 p);
    void set_local_rotation(Quat q);
    void set_local_euler_angles(Vec3 degrees) { set_local_rotation(Quat::from_euler(degrees)); }
    void set_local_scale(Vec3 s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    Vec3 euler_angles() const { return rotation().to_euler(); }
    void set_position(Vec3 world);
    void set_rotation(Quat world);
    void set_euler_angles(Vec3 degrees) { set_rotation(Quat::from_euler(degrees)); }
    void set_position_and_rotation(Vec3 world_position, Quat world_rotation);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
    void translate(Vec3 world_offset) { set_position(position() + world_offset); }

    Transform* parent() const { return parent_; }
    Transform* root();
    // Reparents; with keep_world the world pose stays and the local values change, otherwise the
    // local values stay. Refused (returns false) when `new_parent` lies below this transform.
    bool set_parent(Transform* new_parent, bool keep_world = true);
    void detach(bool keep_world = true) { set_parent(nullptr, keep_world); }
    bool is_child_of(const Transform& ancestor) const;

    size_t child_count() const { return children_.size(); }
    Transform* child(size_t i) const { return children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t sibling_index() const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;

    // Grows whenever the world pose of this transform may have changed (its own or an ancestor's
    // change). Lets observers such as physics skip objects that did not move.
    uint64_t change_stamp() const { return change_stamp_; }

private:
    friend class Object;
    friend class World;
    void mark_changed();
    void mark_changed_from_parent(uint64_t stamp);
    void update_world() const;

    Object& object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_scale_ = Vec3::one();
    uint64_t change_stamp_ = 0;

    mutable bool dirty_ = true;
    mutable Vec3 world_position_;
    mutable Quat world_rotation_;
    mutable Vec3 world_scale_ = Vec3::one();
};

}  // namespace eng
