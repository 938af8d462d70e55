#pragma once
#include <string>

namespace eng {

class Object;

// "Root/Child/Object": names from the root down, for messages that must say which object.
std::string object_path(const Object& object);

}  // namespace eng
