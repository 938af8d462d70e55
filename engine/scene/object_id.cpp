/*
 * Builds an object's path key from its parent's key and hashes such keys into ids.
 */
#include "engine/scene/object_id.h"

namespace eng {

std::string object_key(std::string_view parent_key, std::string_view name, size_t nth) {
    std::string key;
    if (!parent_key.empty()) {
        key.append(parent_key);
        key += '/';
    }
    key.append(name);
    key += '#';
    key += std::to_string(nth);
    return key;
}

int64_t object_id(std::string_view key) {
    uint64_t h = 0xCBF29CE484222325ull;
    // The unsigned type keeps bytes above 127 from being sign-extended, which would change the
    // hash.
    for (unsigned char b : key) h = (h ^ b) * 0x100000001B3ull;
    return static_cast<int64_t>(h >> 1);
}

}  // namespace eng
