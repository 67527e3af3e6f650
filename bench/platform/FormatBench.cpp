#include <benchmark/benchmark.h>

#include "platform/engine/Format.h"

namespace {

// Labels such as the debug overlay's timers are formatted every frame.
void BM_FixedOneDecimal(benchmark::State& state) {
    float seconds = 12.3456f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Format::Fixed(seconds, 1));
        seconds += 0.016f;
    }
}
BENCHMARK(BM_FixedOneDecimal);

void BM_N0(benchmark::State& state) {
    double value = 1234567.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Format::N0(value));
        value += 1.0;
    }
}
BENCHMARK(BM_N0);

}  // namespace
