#pragma once
// A component's field values between the scene file's check and the build.
#include <cstdint>
#include <vector>

namespace eng {

// The JSON object {field name: value} the file gives, as MessagePack (field_json.h packs and
// unpacks it). A parsed scene waits in this form for its build, and a template for every
// instance. Measured on the course scene's 11,900 components: 0.5 MB, against 3.6 MB as JSON
// trees and 0.7 MB as JSON text, which is also slower to read back.
struct FieldValues {
    std::vector<std::uint8_t> msgpack;
};

}  // namespace eng
