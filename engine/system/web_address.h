#pragma once
#include <string>
#include <string_view>

namespace eng {

// Whether `address` may be handed to the desktop's opener: an http:// or https:// address
// (scheme in any case) with a host, and no spaces or control characters. Returns an empty
// string when it may, else why not.
std::string web_address_problem(std::string_view address);

// The address as it can be quoted in a log line: control characters become \xNN, so a hostile
// address cannot forge extra lines.
std::string printable_address(std::string_view address);

}  // namespace eng
