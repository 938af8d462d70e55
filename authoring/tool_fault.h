#pragma once
#include <string>

namespace eng {
class Component;
class Object;
}  // namespace eng

// A tool whose preconditions do not hold reports it as a content error naming its class and its
// object's path, changes nothing and disables itself: the editor then exits with a content error
// and writes no scene.
void report_tool_fault(eng::Component& tool, const std::string& what);

// The resource's own name, without the folders: "track/Straight" -> "Straight".
std::string template_name(const std::string& resource);
