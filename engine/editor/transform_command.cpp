/*
 * Writes one vector into an object's local position, rotation or scale and can put all three back;
 * apply and undo each find the object afresh in the given world, and undo relies on the values a
 * successful apply saved.
 */
#include "engine/editor/transform_command.h"

#include <cmath>

#include "engine/scene/object.h"

namespace eng {

std::string TransformCommand::apply(World& world) {
    Object* o = where_.find(world);
    if (!o) return "no object at '" + path_ + "'";
    if (!std::isfinite(value_.x) || !std::isfinite(value_.y) || !std::isfinite(value_.z))
        return "the numbers must be finite";
    Transform& t = o->transform();
    // Saved before the switch writes, and only once both checks have passed, so a refused apply
    // keeps the earlier values. Rotation is kept as a quaternion because Euler angles read back
    // wrapped: -30 returns as 330.
    old_position_ = t.local_position();
    old_rotation_ = t.local_rotation();
    old_scale_ = t.local_scale();
    switch (part_) {
        case Part::Position:
            t.set_local_position(value_);
            break;
        case Part::Rotation:
            t.set_local_euler_angles(value_);
            break;
        case Part::Scale:
            t.set_local_scale(value_);
            break;
    }
    return "";
}

void TransformCommand::undo(World& world) {
    Object* o = where_.find(world);
    if (!o) return;
    Transform& t = o->transform();
    t.set_local_position(old_position_);
    t.set_local_rotation(old_rotation_);
    t.set_local_scale(old_scale_);
}

std::string TransformCommand::label() const {
    const char* verb = part_ == Part::Position   ? "move "
                       : part_ == Part::Rotation ? "rotate "
                                                 : "scale ";
    return verb + path_;
}

}  // namespace eng
