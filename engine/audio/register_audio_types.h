#pragma once

namespace eng {

// Registers the audio components (AudioSource) with the component registry. Idempotent; call
// at start-up before loading scenes that use them.
void register_audio_types();

}  // namespace eng
