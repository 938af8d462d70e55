#pragma once
// Copies and prints designer-set field values. Their scene-file form is in field_json.h.
#include <functional>
#include <string>

#include "engine/scene/registry.h"

namespace eng {

class Entity;

// Copies the field from one component to another of the same class; references are passed
// through `remap` (which returns its argument for targets outside the copied tree).
void copy_field(const FieldInfo& field, Component& from, Component& to,
                const std::function<Entity*(Entity*)>& remap);

// Shortest text that reads back as the same float ("0.1", "12", "-3.25").
std::string format_float(float value);
// The field's value as the automation script prints it: booleans true/false, plain decimal
// numbers, vectors "(x, y, z)", references by object name.
std::string format_field(const FieldInfo& field, Component& component);

}  // namespace eng
