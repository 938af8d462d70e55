#pragma once
// Engine-internal (only engine .cpp files include it): a component's field values between the
// scene file's check and the build.
#include <nlohmann/json.hpp>

namespace eng {

// The values as the file gives them, by field name.
struct FieldValues {
    nlohmann::json json;
};

}  // namespace eng
