/*
 * Gives components their route to the owning object and world, and passes enabling and timed work
 * on to the world. Enabling changes the flag first and then asks the world to activate or
 * deactivate. Delayed calls and routines are kept in the world's DelayedCalls, not in the
 * component, so each method here passes the component along to identify its entries.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace eng {

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}
const std::string& Component::type_name() const {
    return class_info_->name();
}

// A component being destroyed counts as inactive even while its enabled flag is still set.
bool Component::is_active_and_enabled() const {
    return enabled_ && object_->active_in_hierarchy() && !destroying_;
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation, or once destruction has begun, only the flag changes and the world is not
    // told.
    if (!created_ || destroying_) return;
    // On an inactive object the enable waits: activating the object delivers it.
    if (enabled) {
        if (object_->active_in_hierarchy()) world().activate_component(*this);
    } else {
        world().deactivate_component(*this);
    }
}

void Component::invoke(std::string_view op, float delay) {
    // A negative interval marks a single call; zero would repeat, as DelayedCalls requeues
    // anything from 0 up.
    invoke_repeating(op, delay, -1.0f);
}

void Component::invoke_repeating(std::string_view op, float delay, float interval) {
    const OperationInfo* info = class_info_->find_operation(op);
    if (!info) {
        world().log().error(class_info_->name() + " has no operation '" + std::string(op) +
                            "' to call later");
        return;
    }
    // Delayed calls run with an empty argument list, so an operation with parameters is refused
    // now rather than when it falls due.
    if (!info->params.empty()) {
        world().log().error(class_info_->name() + "." + info->name +
                            " takes arguments and cannot be called later by name");
        return;
    }
    world().delayed_calls().schedule(*this, *info, world().time().time + delay, interval);
}

void Component::cancel_invoke(std::string_view op) {
    world().delayed_calls().cancel(*this, op);
}
void Component::cancel_invoke() {
    world().delayed_calls().cancel_all(*this);
}
bool Component::is_invoking(std::string_view op) const {
    return world().delayed_calls().pending(*this, op);
}

void Component::start_routine(std::function<bool()> step) {
    world().delayed_calls().start_routine(*this, std::move(step));
}
void Component::stop_routines() {
    world().delayed_calls().stop_routines(*this);
}

}  // namespace eng
