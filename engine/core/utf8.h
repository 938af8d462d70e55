#pragma once
#include <cstddef>
#include <string_view>

namespace eng {

// The offset of the first byte of `text` that does not start a well-formed UTF-8 sequence (a
// stray continuation byte, a sequence cut short, an overlong form, a surrogate or a code point
// past U+10FFFF), or npos when the whole text is valid. Scene and settings files must be valid
// UTF-8 (their JSON writer refuses anything else), so text typed into scripts is held to it
// before it can reach one.
size_t first_invalid_utf8(std::string_view text);

}  // namespace eng
