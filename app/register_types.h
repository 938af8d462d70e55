#pragma once

// Registers every component class the game's scenes may name: the engine's and the game's.
// Call once before loading any scene.
void register_all_types();
