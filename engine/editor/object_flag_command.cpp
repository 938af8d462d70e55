/*
 * Changes one small setting of an object or component and puts it back. A factory fills in the
 * fields its kind of change uses; apply() checks the request, notes the present value and passes
 * the new one to set(), and undo() passes the noted value to the same set(). undo() therefore
 * relies on an apply() that succeeded. The object is looked up through its locator each time, so
 * no pointer is kept between calls.
 */
#include "engine/editor/object_flag_command.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace eng {

ObjectFlagCommand ObjectFlagCommand::rename(ObjectLocator where, std::string path,
                                            std::string name) {
    ObjectFlagCommand c(What::Name, std::move(where), std::move(path));
    c.name_ = std::move(name);
    return c;
}

ObjectFlagCommand ObjectFlagCommand::active(ObjectLocator where, std::string path, bool on) {
    ObjectFlagCommand c(What::Active, std::move(where), std::move(path));
    c.on_ = on;
    return c;
}

ObjectFlagCommand ObjectFlagCommand::enabled(ObjectLocator where, std::string path,
                                             size_t component, bool on) {
    ObjectFlagCommand c(What::Enabled, std::move(where), std::move(path));
    c.component_ = component;
    c.on_ = on;
    return c;
}

std::string ObjectFlagCommand::apply(World& world) {
    Object* o = where_.find(world);
    if (!o) return "no object at '" + path_ + "'";
    switch (what_) {
        case What::Name:
            // Refusals come before the change, so a failed rename touches nothing. '/' joins the
            // names of an object path and '*' is its wildcard, so a name holding either would be
            // ambiguous there.
            if (name_.empty()) return "a name cannot be empty";
            if (name_.find('/') != std::string::npos || name_.find('*') != std::string::npos)
                return "a name cannot hold '/' or '*'";
            old_name_ = o->name();
            break;
        case What::Active:
            old_on_ = o->active_self();
            break;
        case What::Enabled:
            if (component_ >= o->components().size())
                return "'" + path_ + "' has no component " + std::to_string(component_);
            // The old state is read, not taken as the opposite of `on_`: disabling a component
            // that is already off and undoing that leaves it off.
            old_on_ = o->components()[component_]->enabled();
            break;
    }
    set(world, name_, on_);
    return "";
}

void ObjectFlagCommand::undo(World& world) {
    set(world, old_name_, old_on_);
}

void ObjectFlagCommand::set(World& world, const std::string& name, bool on) {
    Object* o = where_.find(world);
    if (!o) return;
    switch (what_) {
        case What::Name:
            o->set_name(name);
            break;
        case What::Active:
            o->set_active(on);
            break;
        case What::Enabled:
            if (component_ < o->components().size()) o->components()[component_]->set_enabled(on);
            break;
    }
}

std::string ObjectFlagCommand::label() const {
    switch (what_) {
        case What::Name:
            return "rename " + path_ + " " + name_;
        case What::Active:
            return std::string(on_ ? "activate " : "deactivate ") + path_;
        case What::Enabled:
            return std::string(on_ ? "enable " : "disable ") + path_ + " #" +
                   std::to_string(component_);
    }
    return path_;
}

}  // namespace eng
