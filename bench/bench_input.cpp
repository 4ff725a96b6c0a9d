// Input bookkeeping under many touches: a press, move and release must cost the same
// with thousands of fingers down as with one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// n fingers pressed one after another and held, each moved once, then all released.
void RunTouches(int n) {
  Input::Reset();
  for (int i = 0; i < n; ++i) Input::PointerDown(i, {float(i % 1280), 100});
  for (int i = 0; i < n; ++i) Input::PointerMove(i, {float(i % 1280), 120});
  for (int i = 0; i < n; ++i) Input::PointerUp(i, {0, 0});
}

void BM_ManyTouches(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) RunTouches(n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_ManyTouches)->RangeMultiplier(2)->Range(1000, 16000)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Tracked figure: microseconds per touch at 16,000 fingers (flat if the cost is linear).
  Time::Reset();
  const auto start = std::chrono::steady_clock::now();
  RunTouches(16000);
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  std::printf("touch_us_at_16000=%.3f\n", us / 16000.0);
  return 0;
}
