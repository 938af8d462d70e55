/*
 * Maps text one character at a time, so descriptions that differ only in punctuation end up equal.
 */
#include "tests/kit/param_name.h"

#include <cctype>

namespace kit {

std::string test_name(std::string_view text) {
    if (text.empty()) return "empty";
    std::string out;
    // isalnum is undefined for negative values, hence the cast.
    for (char c : text) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

}  // namespace kit
