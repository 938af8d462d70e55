#pragma once

namespace eng {

// Registers the interface components (and the Camera) under the names scene files use:
// "Canvas", "RectTransform", "Image", "Text", "Button", "PointerHandler", "Camera".
// Safe to call more than once.
void register_ui_types();

}  // namespace eng
