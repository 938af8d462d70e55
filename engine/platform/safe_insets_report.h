#pragma once
#include "engine/input/input_state.h"

namespace eng {

// The screen's safe insets as the system last reported them, for the window loop to hand to the
// input state each frame. On Android the activity reports them from the system's UI thread
// whenever the window's insets change (a cut-out, rounded corners, bars), so both calls may come
// from any thread. SDL 2.26 has no safe-area call on the desktop: there --safe-insets reports
// a cut-out to lay out around. Zero on every side until a report comes.
void report_safe_insets(SafeInsets insets);
SafeInsets reported_safe_insets();

}  // namespace eng
