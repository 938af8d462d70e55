#pragma once

// Registers the sound switch and music components (idempotent).
void register_game_audio_types();
