/*
 * Merges the mouse and the fingers into one pointer plus a touch count. mouse_drives_ and
 * pointer_finger_ record who owns the pointer, one at most; other touches change only the count.
 * The count is updated before the matching pointer_down or pointer_up.
 */
#include "engine/window/window_input.h"

#include "engine/input/input_state.h"

namespace eng {

void WindowInput::set_sizes(int window_w, int window_h, int drawable_w, int drawable_h) {
    // At least 1, because from_window divides by the window size.
    window_w_ = window_w > 0 ? window_w : 1;
    window_h_ = window_h > 0 ? window_h : 1;
    drawable_w_ = drawable_w > 0 ? drawable_w : 1;
    drawable_h_ = drawable_h > 0 ? drawable_h : 1;
}

Vec3 WindowInput::from_window(float x, float y) const {
    // With a 1280x720 window and a 2560x1440 drawable both scales are 2, so (320, 180) becomes
    // (640, 1440 - 360 = 1080).
    const float sx = static_cast<float>(drawable_w_) / window_w_;
    const float sy = static_cast<float>(drawable_h_) / window_h_;
    return {x * sx, drawable_h_ - y * sy, 0};
}

Vec3 WindowInput::from_finger(float nx, float ny) const {
    return {nx * drawable_w_, drawable_h_ - ny * drawable_h_, 0};
}

void WindowInput::update_count(InputState& input) const {
    input.set_touch_count(static_cast<int>(fingers_.size()) + (mouse_held_ ? 1 : 0));
}

void WindowInput::mouse_down(InputState& input, float x, float y) {
    if (mouse_held_) return;
    mouse_held_ = true;
    update_count(input);
    // The mouse still counts as a touch here, but mouse_drives_ stays false, so mouse_up will not
    // lift the finger's pointer.
    if (pointer_finger_ >= 0) return;
    mouse_drives_ = true;
    input.pointer_down(from_window(x, y));
}

void WindowInput::mouse_move(InputState& input, float x, float y) {
    if (pointer_finger_ < 0) input.pointer_move(from_window(x, y));
}

void WindowInput::mouse_up(InputState& input, float x, float y) {
    if (!mouse_held_) return;
    mouse_held_ = false;
    update_count(input);
    if (!mouse_drives_) return;
    mouse_drives_ = false;
    // Moved first, so the release happens at the final position.
    input.pointer_move(from_window(x, y));
    input.pointer_up();
}

void WindowInput::finger_down(InputState& input, long long id, float nx, float ny) {
    if (!fingers_.insert(id).second) return;
    update_count(input);
    if (pointer_finger_ >= 0 || mouse_drives_) return;
    pointer_finger_ = id;
    input.pointer_down(from_finger(nx, ny));
}

void WindowInput::finger_move(InputState& input, long long id, float nx, float ny) {
    if (id == pointer_finger_) input.pointer_move(from_finger(nx, ny));
}

void WindowInput::finger_up(InputState& input, long long id, float nx, float ny) {
    if (fingers_.erase(id) == 0) return;
    update_count(input);
    if (id != pointer_finger_) return;
    // Other fingers still down do not inherit the pointer; it waits for a new press.
    pointer_finger_ = -1;
    input.pointer_move(from_finger(nx, ny));
    input.pointer_up();
}

void WindowInput::reset(InputState& input) {
    // Read before the owners are cleared below.
    const bool pointer_was_down = mouse_drives_ || pointer_finger_ >= 0;
    fingers_.clear();
    mouse_held_ = mouse_drives_ = false;
    pointer_finger_ = -1;
    update_count(input);
    if (pointer_was_down) input.pointer_up();
}

}  // namespace eng
