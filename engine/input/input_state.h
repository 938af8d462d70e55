#pragma once
#include <set>
#include <string>
#include <string_view>

#include "engine/math/vec3.h"

namespace eng {

// How far a display cut-out, rounded corners or system bars reach into the screen from each
// edge, in screen pixels; the rest is the safe area that interface controls keep to.
struct SafeInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

// What the player's hands did this frame, fed by SDL in the window build and by the automation
// script in the headless one. Positions are screen pixels from the bottom-left corner.
class InputState {
public:
    int touch_count() const { return touch_count_; }
    void set_touch_count(int n) { touch_count_ = n; }

    Vec3 pointer_position() const { return pointer_; }
    bool pointer_held() const { return pointer_held_; }
    bool pointer_pressed_this_frame() const { return pressed_; }
    bool pointer_released_this_frame() const { return released_; }
    void pointer_down(Vec3 screen);
    void pointer_move(Vec3 screen) { pointer_ = screen; }
    void pointer_up();

    // Key names as the game spells them: "Escape", "Space", single letters "A".."Z".
    bool key_released(std::string_view name) const { return released_keys_.count(std::string(name)) > 0; }
    bool key_held(std::string_view name) const { return held_keys_.count(std::string(name)) > 0; }
    void key_down(std::string_view name) { held_keys_.insert(std::string(name)); }
    void key_up(std::string_view name);

    int screen_width() const { return width_; }
    int screen_height() const { return height_; }
    void set_screen_size(int w, int h) { width_ = w; height_ = h; }
    // As the platform layer reports them (all zero where the system reports none); stored as
    // given, the canvas clamps them to the screen.
    const SafeInsets& safe_insets() const { return safe_insets_; }
    void set_safe_insets(SafeInsets insets) { safe_insets_ = insets; }

    // Clears the this-frame edges; called by the frame loop after the frame ran.
    void end_frame();

private:
    int touch_count_ = 0;
    Vec3 pointer_;
    bool pointer_held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    std::set<std::string> held_keys_;
    std::set<std::string> released_keys_;
    int width_ = 1280;
    int height_ = 720;
    SafeInsets safe_insets_;
};

}  // namespace eng
