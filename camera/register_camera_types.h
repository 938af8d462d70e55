#pragma once

// Registers the walkthrough and play camera components, and the spline package they ride on
// (idempotent).
void register_camera_types();
