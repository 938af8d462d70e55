#pragma once
// Scene-file object ids from object paths. The scene generators (tools/scenes/scenelib.py) use the
// same rule, so an object made at run time and saved gets the id a generator would give it, and an
// edit to a scene changes the ids of the objects it adds, removes or displaces only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// The path step of the `nth` (from 0) object called `name` under the object with key
// `parent_key`, or at the top of the file for an empty one: "Track Enabler#0/Course_7#0/Floor#3".
std::string object_key(std::string_view parent_key, std::string_view name, size_t nth);

// 64-bit FNV-1a of the key's bytes, halved: never negative, since a negative id means "no object".
int64_t object_id(std::string_view key);

}  // namespace eng
