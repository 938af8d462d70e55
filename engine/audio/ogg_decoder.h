#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/decoded_audio.h"

namespace eng {

// Decodes an Ogg Vorbis stream held in memory (mono or stereo) with stb_vorbis. Throws
// ContentError "<source>: <what is wrong>" when it is not Vorbis, is damaged before any sound or
// holds no samples. A stream cut short keeps the samples decoded up to the cut.
DecodedAudio decode_ogg(std::span<const uint8_t> bytes, const std::string& source);

}  // namespace eng
