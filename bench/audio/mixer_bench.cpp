// What the audio thread spends per callback, and what loading costs on the main thread.
//   build/bench/audio/bench_audio --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/resampler.h"

namespace {

constexpr int kRate = 48000;
constexpr size_t kBuffer = 512;  // frames per callback: 10.7 ms of sound at 48 kHz

std::shared_ptr<const eng::AudioClip> tone(int channels, double seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate) * channels);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.3f * static_cast<float>(std::sin(0.01 * static_cast<double>(i)));
    return std::make_shared<const eng::AudioClip>("tone", std::move(s), channels, kRate);
}

// One callback's buffer with N voices playing, half of them looping stereo music-length clips.
void BM_MixCallback(benchmark::State& state) {
    eng::MixerDef def;
    def.sample_rate = kRate;
    def.voices = 32;
    eng::Mixer mixer(def);
    auto mono = tone(1, 1.0), stereo = tone(2, 10.0);
    for (int v = 0; v < state.range(0); ++v) mixer.play(v, v % 2 ? stereo : mono, 0.5f, true);
    std::vector<float> out(kBuffer * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kBuffer));
}
BENCHMARK(BM_MixCallback)->Arg(1)->Arg(8)->Arg(32);

// Loading a one-minute stereo track recorded at 44.1 kHz onto a 48 kHz device.
void BM_ResampleMinuteOfMusic(benchmark::State& state) {
    std::vector<float> in(44100 * 60 * 2);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = 0.3f * static_cast<float>(std::sin(0.013 * static_cast<double>(i)));
    for (auto _ : state) benchmark::DoNotOptimize(eng::resample(in, 2, 44100, 48000));
}
BENCHMARK(BM_ResampleMinuteOfMusic)->Unit(benchmark::kMillisecond);

}  // namespace
