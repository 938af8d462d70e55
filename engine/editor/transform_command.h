#pragma once
#include "engine/editor/edit_command.h"
#include "engine/editor/object_locator.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

// Sets an object's local position, rotation or scale (a handle's drag, the inspector's numbers,
// the move, rotate and scale verbs). Undo puts back the exact values, so the file is unchanged.
class TransformCommand : public EditCommand {
public:
    enum class Part { Position, Rotation, Scale };
    // `value`: metres, Euler degrees (applied z, x, y as everywhere) or factors.
    TransformCommand(ObjectLocator where, std::string path, Part part, Vec3 value)
        : where_(std::move(where)), path_(std::move(path)), part_(part), value_(value) {}

    std::string apply(World& world) override;
    void undo(World& world) override;
    std::string label() const override;

private:
    ObjectLocator where_;
    std::string path_;
    Part part_;
    Vec3 value_;
    Vec3 old_position_, old_scale_;
    Quat old_rotation_;
};

}  // namespace eng
