#pragma once

// Registers the shot loop's components (idempotent).
void register_gameplay_types();
