#pragma once

// Registers the shot replay components, and the camera ones they drive (idempotent).
void register_replay_types();
