// What building a day's course costs, the goal being under a second behind the loading screen:
// one seed's course built and joined to the course scene; a whole day's search (the seeds the
// rules turn down first); and the day's course built and proven by the bot. Run:
//   build/bench/daily/bench_daily --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include "daily/daily_course_builder.h"
#include "daily/daily_seed.h"

namespace {

constexpr int64_t kBenchDay = 20820;  // 2027-01-02

void BM_DailyCourseOneSeed(benchmark::State& state) {
    DailyCourseBuilder builder(MG_ASSETS_DIR);
    uint32_t seed = 0;
    for (int attempt = 0; attempt < 64 && !seed; ++attempt)
        if (builder.build(daily_seed(kBenchDay, attempt)).ok) seed = daily_seed(kBenchDay, attempt);
    if (!seed) {
        state.SkipWithError("no seed of the day builds");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(builder.build(seed).scene_text.size());
}
BENCHMARK(BM_DailyCourseOneSeed)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DailyCourseWholeDay(benchmark::State& state) {
    DailyCourseBuilder builder(MG_ASSETS_DIR);
    int64_t day = kBenchDay;
    for (auto _ : state) {
        int attempts = 0;
        for (int attempt = 0; attempt < 64; ++attempt, ++attempts)
            if (builder.build(daily_seed(day, attempt)).ok) break;
        state.counters["attempts"] = attempts + 1;
        ++day;
    }
}
BENCHMARK(BM_DailyCourseWholeDay)->Unit(benchmark::kMillisecond)->Iterations(5);

// The day's course built and proven by the bot: what the daily page waits for.
void BM_DailyCourseProvenDay(benchmark::State& state) {
    DailyCourseBuilder builder(MG_ASSETS_DIR);
    int64_t day = kBenchDay;
    for (auto _ : state) {
        const DailyCourseBuilder::Course c = builder.course_of_day(day++);
        if (!c.ok) state.SkipWithError(c.error.c_str());
        state.counters["attempts"] = c.attempts;
    }
}
BENCHMARK(BM_DailyCourseProvenDay)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
