/*
 * Finds components and operations by name at run time and checks the arguments before calling.
 * first and on answer an unknown class with nullptr, which call_first turns into a silent false;
 * call logs an error when the operation or its arguments do not match.
 */
#include "game_core/by_name.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace by_name {

namespace {

eng::ArgKind kind_of(const eng::Arg& a) {
    return static_cast<eng::ArgKind>(a.index());  // bool, int, float, string, as ArgKind lists them
}

}  // namespace

eng::Component* first(eng::World& world, std::string_view class_name) {
    const eng::ClassInfo* cls = eng::Registry::global().find(class_name);
    if (!cls) return nullptr;
    eng::Component* c = world.find_first_component(*cls);
    // The second search, reached when the first finds nothing, also takes in inactive objects.
    return c ? c : world.find_first_component(*cls, true);
}

eng::Component* on(eng::Object& object, std::string_view class_name) {
    const eng::ClassInfo* cls = eng::Registry::global().find(class_name);
    return cls ? object.get_component(*cls) : nullptr;
}

bool call(eng::Component& target, std::string_view operation, std::initializer_list<eng::Arg> args) {
    const eng::OperationInfo* op = target.class_info().find_operation(operation);
    std::vector<eng::Arg> list(args);
    // An unknown operation makes this false at once, so the loop never reads op. Kinds must match
    // exactly: an int given for a float parameter is refused, not converted.
    bool fits = op && op->params.size() == list.size();
    for (size_t i = 0; fits && i < list.size(); ++i) fits = op->params[i] == kind_of(list[i]);
    if (!fits) {
        target.world().log().error(target.type_name() + "." + std::string(operation) +
                                   ": no such operation with these arguments");
        return false;
    }
    op->call(target, list);
    return true;
}

bool call_first(eng::World& world, std::string_view class_name, std::string_view operation,
                std::initializer_list<eng::Arg> args) {
    eng::Component* target = first(world, class_name);
    return target && call(*target, operation, args);
}

}  // namespace by_name
