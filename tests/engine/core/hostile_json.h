#pragma once
// JSON that every reader of files must refuse with its own message rather than end the game.
#include <string>

namespace mg_test {

// `depth` arrays inside each other around `inner`: "[[[1]]]".
inline std::string nested_arrays(int depth, const std::string& inner = "1") {
    return std::string(size_t(depth), '[') + inner + std::string(size_t(depth), ']');
}

// Deep enough to overflow the stack of any recursive walk over the parsed document.
inline constexpr int kHostileDepth = 100000;

}  // namespace mg_test
