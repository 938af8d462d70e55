#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A broken scene, template or asset file. The message names the file, the place in it (line or
// object path and field) and what is wrong.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng
