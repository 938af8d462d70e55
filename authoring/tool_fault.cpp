/*
 * Reports a broken authoring tool and switches it off, and shortens resource paths to bare names.
 */
#include "authoring/tool_fault.h"

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/object_path.h"

void report_tool_fault(eng::Component& tool, const std::string& what) {
    tool.world().report_content_error(tool.type_name() + " on '" + eng::object_path(tool.object()) +
                                      "': " + what);
    tool.set_enabled(false);
}

std::string template_name(const std::string& resource) {
    // Without a slash the name comes back whole; "track/" gives an empty string.
    size_t slash = resource.rfind('/');
    return slash == std::string::npos ? resource : resource.substr(slash + 1);
}
