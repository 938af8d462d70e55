// The fuzzers' committed inputs for the sound decoders, crashes they once found included, run
// through the normal build's decoders (and so through its sanitizer build too).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>

#include "engine/audio/ogg_decoder.h"
#include "engine/audio/wav_decoder.h"
#include "engine/scene/asset_bytes.h"
#include "engine/scene/content_error.h"

namespace {

TEST(DecoderCorpus, EveryFuzzInputDecodesToPlayableSamplesOrIsRefusedByName) {
    using Decode = std::function<eng::DecodedAudio(std::span<const uint8_t>, const std::string&)>;
    const std::pair<const char*, Decode> targets[] = {{"ogg", eng::decode_ogg},
                                                      {"wav", eng::decode_wav}};
    for (const auto& [target, decode] : targets) {
        const std::filesystem::path dir = std::filesystem::path("tests/fuzz/corpus") / target;
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        int decoded = 0, refused = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().string();
            SCOPED_TRACE(name);
            try {
                auto audio = decode(eng::read_asset_bytes(entry.path(), 1u << 24, "sound"), name);
                EXPECT_TRUE(audio.channels == 1 || audio.channels == 2);
                EXPECT_GT(audio.sample_rate, 0);
                EXPECT_EQ(audio.samples.size() % audio.channels, 0u);
                for (float s : audio.samples) ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << s;
                ++decoded;
            } catch (const eng::ContentError& e) {
                EXPECT_EQ(std::string(e.what()).rfind(name + ": ", 0), 0u) << e.what();
                ++refused;
            }
        }
        // The corpus keeps good files as well as broken ones: both ways must be exercised.
        EXPECT_GT(decoded, 0) << target;
        EXPECT_GT(refused, 0) << target;
    }
}

}  // namespace
