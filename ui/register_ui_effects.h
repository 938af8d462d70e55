#pragma once

// Registers the interface effects: blinking text, pulsing widgets, the first-run hint, the
// frame-rate label (idempotent).
void register_ui_effects_types();
