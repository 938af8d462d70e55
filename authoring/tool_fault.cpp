#include "authoring/tool_fault.h"

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

std::string path_for_message(const eng::Object& object) {
    std::string out = object.name();
    for (eng::Transform* p = object.transform().parent(); p; p = p->parent())
        out = p->object().name() + "/" + out;
    return out;
}

void report_tool_fault(eng::Component& tool, const std::string& what) {
    tool.world().report_content_error(tool.type_name() + " on '" + path_for_message(tool.object()) +
                                      "': " + what);
    tool.set_enabled(false);
}

std::string template_name(const std::string& resource) {
    size_t slash = resource.rfind('/');
    return slash == std::string::npos ? resource : resource.substr(slash + 1);
}
