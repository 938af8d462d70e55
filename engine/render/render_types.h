#pragma once

namespace eng {

// Registers the drawing components (MeshFilter, MeshRenderer, Light, Sky, TrailRenderer, and
// Camera once it is part of this folder) with the global registry under those names. Safe to
// call more than once.
void register_render_types();

}  // namespace eng
