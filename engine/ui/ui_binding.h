#pragma once
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/registry.h"

namespace eng {

class Component;
class Object;

// A designer-set call: operation `operation` of the `component` class on the `target` object,
// with `arguments` as text converted to the operation's parameter kinds. Widgets keep these as
// their own fields (the scene file sets them); this view lets them share the checking and the
// call. An empty operation means "not bound". The call reaches the component even when it is
// disabled or its object inactive, like any call by name.
struct UiBinding {
    const char* event;  // "click", "drag", "release": names the binding in messages
    const Handle<Object>& target;
    const std::string& component;
    const std::string& operation;
    const std::vector<std::string>& arguments;

    bool bound() const { return !operation.empty(); }
    // Empty when unbound or usable; otherwise what is wrong, naming the class and the name.
    std::string problem() const;
    // Calls the operation. A broken binding is reported as a content error naming the owner
    // widget, the event, the class and the name; `reported` keeps a binding that fires every
    // frame (drag) from repeating the same error.
    void call(Component& owner, bool& reported) const;
    // The load-time check: reports a broken binding once, the same way.
    void check(Component& owner, bool& reported) const;

private:
    Component* resolve(const OperationInfo*& op, std::vector<Arg>& args,
                       std::string& problem) const;
    void report(Component& owner, const std::string& problem, bool& reported) const;
};

}  // namespace eng
