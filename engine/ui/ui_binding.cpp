/*
 * Turns the names in a binding into a live component and operation, then calls it or says why it
 * cannot. The load-time check and the call both go through resolve, so they give the same
 * messages. Errors go to the owner's world, at most once per caller-held flag.
 */
#include "engine/ui/ui_binding.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/object_path.h"

namespace eng {

// On success `op` and `args` are filled in as well; on failure the result is null and `problem`
// says why. Class, operation and arguments are checked before the target, so a misspelt name is
// named as such even when the target is gone.
Component* UiBinding::resolve(const OperationInfo*& op, std::vector<Arg>& args,
                              std::string& problem) const {
    std::string call = component + "." + operation;
    if (component.empty()) {
        problem = "no component class given for operation '" + operation + "'";
        return nullptr;
    }
    const ClassInfo* cls = Registry::global().find(std::string_view(component));
    if (!cls) {
        problem = "unknown component class '" + component + "' (calling " + call + ")";
        return nullptr;
    }
    op = cls->find_operation(operation);
    if (!op) {
        problem = component + " has no operation '" + operation + "'";
        return nullptr;
    }
    std::string arg_error;
    if (!parse_args(*op, arguments, args, arg_error)) {
        problem = call + ": " + arg_error;
        return nullptr;
    }
    Object* o = target.get();
    if (!o) {
        problem = "no live target object for " + call;
        return nullptr;
    }
    Component* c = o->get_component(*cls);
    if (!c) problem = "target object '" + object_path(*o) + "' has no " + component + " component";
    return c;
}

std::string UiBinding::problem() const {
    if (!bound()) return "";
    const OperationInfo* op = nullptr;
    std::vector<Arg> args;
    std::string problem;
    // Only the message matters here, so the component found is dropped.
    resolve(op, args, problem);
    return problem;
}

void UiBinding::report(Component& owner, const std::string& problem, bool& reported) const {
    // The flag covers the binding, not the message: a different problem found later under the same
    // flag is not reported.
    if (reported) return;
    reported = true;
    owner.world().report_content_error(owner.type_name() + " on '" + object_path(owner.object()) +
                                       "': " + event + " binding: " + problem);
}

void UiBinding::check(Component& owner, bool& reported) const {
    if (std::string p = problem(); !p.empty()) report(owner, p, reported);
}

void UiBinding::call(Component& owner, bool& reported) const {
    if (!bound()) return;
    const OperationInfo* op = nullptr;
    std::vector<Arg> args;
    std::string problem;
    // Names and target are resolved anew on each call, so a target destroyed after the load-time
    // check is caught here.
    Component* target_component = resolve(op, args, problem);
    if (!target_component) return report(owner, problem, reported);
    op->call(*target_component, args);
}

}  // namespace eng
