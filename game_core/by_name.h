#pragma once
#include <initializer_list>
#include <string_view>

#include "engine/scene/registry.h"

namespace eng {
class Component;
class Object;
class World;
}

// Calls an operation by registered class and operation name, the lookup scene bindings use, for
// tests, benchmarks and tools that drive a scene as a script would. Game folders do not use it:
// they reach each other through the typed seams beside it (scene_flow.h, replay_control.h,
// camera_turn.h), so a renamed operation fails the build, not a run. A class that is not
// registered, or has no live instance in the loaded scenes, is skipped; a wrong operation name
// or argument list is reported as an error.
namespace by_name {

// The first live component of the class, active objects first, or nullptr.
eng::Component* first(eng::World& world, std::string_view class_name);

// The component of the class on `object`, or nullptr.
eng::Component* on(eng::Object& object, std::string_view class_name);

// Returns whether the call was made.
bool call(eng::Component& target, std::string_view operation, std::initializer_list<eng::Arg> args = {});
bool call_first(eng::World& world, std::string_view class_name, std::string_view operation,
                std::initializer_list<eng::Arg> args = {});

}  // namespace by_name
