// Audio costs: mixing a busy fight on the game thread, and synthesizing clips on first use.
// Prints Google Benchmark's table, then one `name=value` line per figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Sounds.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr int kBlock = 512;  // what the device backend renders at a time (11.6 ms)

// A fight at its busiest: music plus 31 effects at odd pitches (the resampling path),
// looping so the mix stays this busy for the whole measurement.
void StartBusyMix(AudioMixer& mixer, const AudioClip& music, const AudioClip& hit) {
  mixer.Play({.clip = &music, .group = AudioMixer::kBGM, .loop = true});
  for (int i = 0; i < 31; ++i) mixer.Play({.clip = &hit, .group = AudioMixer::kSFX, .volume = 0.8f, .pitch = 0.9f + 0.01f * i, .loop = true});
}

void BM_Mix32VoicesBlock(benchmark::State& state) {
  AudioMixer mixer;
  StartBusyMix(mixer, *Sounds::Get("music/battle_hero"), *Sounds::Get("hit"));
  std::vector<float> out(kBlock * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Mix32VoicesBlock)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeHit(benchmark::State& state) {
  LoadContext ctx("sounds/hit.json");
  auto recipe = synth::Parse(*Assets::ReadJson("sounds/hit.json", &ctx), ctx);
  for (auto _ : state) benchmark::DoNotOptimize(synth::Render(*recipe, "hit"));
}
BENCHMARK(BM_SynthesizeHit)->Unit(benchmark::kMicrosecond);

template <class F>
double MeanSeconds(int runs, F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / runs;
}

void PrintFigures() {
  {
    LoadContext ctx("sounds/music/battle_hero.json");
    auto recipe = synth::Parse(*Assets::ReadJson("sounds/music/battle_hero.json", &ctx), ctx);
    std::printf("synthesize_battle_track_ms=%.1f\n", MeanSeconds(3, [&] { synth::Render(*recipe, "t"); }) * 1e3);
  }
  {
    LoadContext ctx("sounds/explosion_big.json");
    auto recipe = synth::Parse(*Assets::ReadJson("sounds/explosion_big.json", &ctx), ctx);
    std::printf("synthesize_big_explosion_ms=%.2f\n", MeanSeconds(20, [&] { synth::Render(*recipe, "e"); }) * 1e3);
  }
  AudioMixer mixer;
  StartBusyMix(mixer, *Sounds::Get("music/battle_hero"), *Sounds::Get("hit"));
  std::vector<float> out(kBlock * 2);
  double block = MeanSeconds(4000, [&] { mixer.Render(out.data(), kBlock); });
  // Share of one core the mixer takes to keep up with real time.
  std::printf("mix_32_voices_cpu_percent=%.2f\n", block / (kBlock / 44100.0) * 100.0);
  std::printf("mix_32_voices_block_us=%.2f\n", block * 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetLevel(LogLevel::Warn);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintFigures();
  return 0;
}
