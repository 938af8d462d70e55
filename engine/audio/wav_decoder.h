#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/decoded_audio.h"

namespace eng {

// Decodes a RIFF WAVE file held in memory: PCM 8 (unsigned), 16, 24 and 32-bit, IEEE float 32
// and 64-bit, plain or in the extensible header; mono or stereo. Unknown chunks are skipped.
// Throws ContentError "<source>: <what is wrong>" for anything malformed or unsupported.
DecodedAudio decode_wav(std::span<const uint8_t> bytes, const std::string& source);

}  // namespace eng
