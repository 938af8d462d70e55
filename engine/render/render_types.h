#pragma once

namespace eng {

// Registers the drawing components (MeshFilter, MeshRenderer, Light, Sky, TrailRenderer) with the
// global registry under those names. Safe to call more than once. (Camera is registered with the
// interface types.)
void register_render_types();

}  // namespace eng
