#pragma once
// Writes a registered field by name, as a scene file or the automation script reaches it: for
// the state a component keeps private to its own writers, which a test sets up directly.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/registry.h"

namespace kit {

template <class V>
void set_field(eng::Component& component, std::string_view name, V value) {
    const eng::FieldInfo* f = component.class_info().find_field(name);
    if (!f || f->is_list || f->kind != eng::detail::field_kind<V>())
        throw std::logic_error(component.class_info().name() + " has no field " +
                               std::string(name) + " of that type");
    *static_cast<V*>(f->address(component)) = value;
}

}  // namespace kit
