#pragma once
#include <set>

#include "engine/math/vec3.h"

namespace eng {

class InputState;

// Turns the window's pointer events into InputState terms, apart from SDL so it can be checked
// without a window. Mouse positions arrive in window points from the top-left, fingers as 0..1 of
// the window; InputState wants drawable pixels from the bottom-left. The mouse is one touch while
// its button is held; each finger down is one more touch; the first finger down (or the mouse, if
// it came first) drives the pointer until it is lifted.
class WindowInput {
public:
    void set_sizes(int window_w, int window_h, int drawable_w, int drawable_h);

    void mouse_down(InputState& input, float x, float y);
    void mouse_move(InputState& input, float x, float y);
    void mouse_up(InputState& input, float x, float y);
    void finger_down(InputState& input, long long id, float nx, float ny);
    void finger_move(InputState& input, long long id, float nx, float ny);
    void finger_up(InputState& input, long long id, float nx, float ny);
    // Forgets held buttons and fingers (window closed or focus lost mid-touch), releasing the
    // pointer if it was down.
    void reset(InputState& input);

    Vec3 from_window(float x, float y) const;
    Vec3 from_finger(float nx, float ny) const;

private:
    void update_count(InputState& input) const;

    int window_w_ = 1, window_h_ = 1, drawable_w_ = 1, drawable_h_ = 1;
    bool mouse_held_ = false;
    bool mouse_drives_ = false;
    std::set<long long> fingers_;
    long long pointer_finger_ = -1;
};

}  // namespace eng
