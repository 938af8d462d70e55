#pragma once
// Engine-internal (only engine .cpp files include it): designer-set field values between
// components and scene-file JSON.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/field_values.h"
#include "engine/scene/registry.h"

namespace eng {

class Object;
class Resources;

// A JSON number that stores as a finite float (1e39 is a finite double but an infinite float).
bool fits_float(const nlohmann::json& value);

// Checks that `value` has the shape the field needs; returns an empty string or what is wrong.
// Object ids referenced by the value are appended to `referenced_ids`.
std::string check_field_value(const FieldInfo& field, const nlohmann::json& value,
                              std::vector<int64_t>& referenced_ids, const Resources* resources);

// Stores a checked value into the component. `object_by_id` maps file ids to created objects.
void read_field(const FieldInfo& field, Component& component, const nlohmann::json& value,
                const std::function<Object*(int64_t)>& object_by_id);

// A checked {field name: value} object in the form a parsed scene keeps it (field_values.h), and
// back. The values come back as they went in: the same types and numbers, floats exact.
FieldValues pack_field_values(const nlohmann::json& fields);
nlohmann::json unpack_field_values(const FieldValues& values);

// The field's value as JSON. `id_of` gives an object's file id, or -1 when it is not saved with
// the scene (the reference is then written as null).
nlohmann::json write_field(const FieldInfo& field, Component& component,
                           const std::function<int64_t(const Object*)>& id_of);

}  // namespace eng
