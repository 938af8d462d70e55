#pragma once
#include <string>

namespace eng {

// A designer-set reference to a resource (template, mesh, texture, clip) by its resource name,
// resolved when used, so a scene can name resources that load later.
struct ResourceRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const ResourceRef&) const = default;
};

}  // namespace eng
