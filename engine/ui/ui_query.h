#pragma once
#include <optional>
#include <string_view>

#include "engine/math/vec3.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class Object;
class World;

// Lookups for the automation script ("click NAME", "drag NAME X Y"). An interface object is an
// active object with a RectTransform below an enabled root canvas. When several share the name,
// the one drawn last (topmost) is taken, since that is the one a player would touch.
Object* find_interface_object(World& world, std::string_view name);

// The object's rect on screen, pixels from the bottom-left; nullopt when it is not an active
// interface object.
std::optional<UiRect> interface_screen_rect(World& world, const Object& object);

// The screen centre of the named interface object, or nullopt when there is none.
std::optional<Vec3> interface_screen_center(World& world, std::string_view name);

}  // namespace eng
