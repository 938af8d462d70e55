#pragma once

namespace eng {

// Registers Spline, SplineNode and SplineFollower, so scene files can name them. Safe to call
// more than once.
void register_spline_types();

}  // namespace eng
