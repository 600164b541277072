// The cost of a reseed: the jump over a clock's count of steps.
//
//   build/recio/amber/amber_reseed_bench
//   reseed/clock_1800000000    ~ microseconds, whatever the count
#include <benchmark/benchmark.h>

#include "amber/lagged_fibonacci.hpp"

namespace recio::amber {
namespace {

void reseed_from_clock(benchmark::State& state) {
  const auto seconds = static_cast<std::int64_t>(state.range(0));
  Reseeder reseeder({[seconds] { return seconds; }, [](const char*) -> const char* { return nullptr; }});
  LaggedFibonacci generator;
  for (auto _ : state) {
    reseeder.reseed(generator);
    benchmark::DoNotOptimize(generator.next());
  }
}
BENCHMARK(reseed_from_clock)->Name("reseed/clock")->Arg(1'800'000'000)->Arg(0x7fffffff)->Unit(benchmark::kMicrosecond);

// The same number of steps one by one, for scale.
void step_one_million(benchmark::State& state) {
  LaggedFibonacci generator;
  for (auto _ : state) {
    for (int i = 0; i < 1'000'000; ++i) benchmark::DoNotOptimize(generator.step());
  }
}
BENCHMARK(step_one_million)->Name("step/1000000")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace recio::amber

BENCHMARK_MAIN();
