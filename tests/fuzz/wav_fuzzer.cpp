// Sounds and music: RIFF WAVE in every sample format the decoder takes.
#include "engine/audio/wav_decoder.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return mg_fuzz::feed([&] { eng::decode_wav(mg_fuzz::bytes(data, size), "fuzz.wav"); });
}
