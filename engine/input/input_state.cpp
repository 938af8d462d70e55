/*
 * Turns pointer and key events into held state and one-frame edges, which last until end_frame()
 * clears them.
 */
#include "engine/input/input_state.h"

namespace eng {

void InputState::pointer_down(Vec3 screen) {
    pointer_ = screen;
    pointer_held_ = true;
    pressed_ = true;
}

void InputState::pointer_up() {
    // A release without a press sets no edge.
    if (pointer_held_) released_ = true;
    pointer_held_ = false;
}

void InputState::key_up(std::string_view name) {
    held_keys_.erase(std::string(name));
    released_keys_.insert(std::string(name));
}

void InputState::end_frame() {
    pressed_ = false;
    released_ = false;
    released_keys_.clear();
}

}  // namespace eng
