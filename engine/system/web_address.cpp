/*
 * Vets an address before it is opened, and renders one for quoting in a log.
 */
#include "engine/system/web_address.h"

#include <cctype>
#include <cstdio>

namespace eng {

namespace {
// Only s is folded to lower case, so prefix must already be lower case.
bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

std::string web_address_problem(std::string_view address) {
    size_t rest;
    if (starts_with_nocase(address, "https://"))
        rest = 8;
    else if (starts_with_nocase(address, "http://"))
        rest = 7;
    else
        return "only http:// and https:// addresses are opened";
    if (rest >= address.size() || address[rest] == '/' || address[rest] == '?' ||
        address[rest] == '#')
        return "the address has no host";
    for (char ch : address) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return "the address contains a space or control character";
    }
    return "";
}

std::string printable_address(std::string_view address) {
    std::string out;
    for (char ch : address) {
        auto c = static_cast<unsigned char>(ch);
        // Backslash is escaped too, so a literal \x0a typed in the address can't pass for an
        // escaped newline.
        if (c < 0x20 || c == 0x7f || c == '\\') {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace eng
