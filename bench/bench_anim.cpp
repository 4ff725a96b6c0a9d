// Animator cost at battle scale: 200 fighters, each a full humanoid rig posed by the
// standard fighter controller, parameters written every frame as the bridge does.
// Last line: animator_update_ms (one AfterUpdate pass over all 200; target <= 0.3 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Builds a scene of n fighters, each a root object with an "Animation" child that holds the rig
// and its Animator; all of them point at one loaded rig and one controller. Callers alternate
// Drive, which writes parameters for a frame number, with Advance, which moves every animator on
// by 1/60 s.
struct Crowd {
  Scene scene;
  std::vector<Animator*> animators;
  explicit Crowd(int n) {
    auto* rig = Assets::Load<RigDefinition>("rigs/darerod_iro.rig.json");
    auto* ctrl = Assets::Load<AnimatorController>("anim/fighter.controller.json");
    for (int i = 0; i < n; ++i) {
      GameObject* root = scene.CreateGameObject("Fighter");
      root->transform().SetPosition({i * 1.5f, 0});
      GameObject* look = scene.CreateGameObject("Animation", &root->transform());
      auto* b = look->AddComponent<RigBuilder>();
      b->rig = rig;
      b->Rebuild();
      auto* a = look->AddComponent<Animator>();
      a->controller = ctrl;
      animators.push_back(a);
    }
    // Run inside the constructor, so these first frames stay out of every timed loop.
    scene.StepFrames(2);
  }
  // The bridge's per-frame writes, varied so fighters sit in different states.
  void Drive(int frame) {
    for (size_t i = 0; i < animators.size(); ++i) {
      Animator* a = animators[i];
      // A 240-frame cycle, shifted 7 frames per fighter: at frame 0 fighter 20 is at 140
      // (standing) and fighter 35 at 245 % 240 = 5 (moving). Since 7 and 240 share no factor, 200
      // fighters never share a phase.
      int phase = static_cast<int>((frame + i * 7) % 240);
      a->SetBool("IsMove", phase < 120);
      a->SetFloat("xSpeed", phase < 120 ? 4.0f : 0.0f);
      a->SetFloat("ySpeed", 0.0f);
      a->SetBool("OnGround", true);
      a->SetBool("IsBlocking", false);
      a->SetBool("IsHurt", false);
      a->SetInteger("JoyStickIndex", phase < 120 ? 1 : 0);
      // All three attacks fall in the standing half of the cycle, 30 frames apart.
      if (phase == 130 || phase == 160 || phase == 190) a->SetTrigger("Attack");
    }
  }
  void Advance() {
    for (Animator* a : animators) a->Advance(1.0f / 60);
  }
};

void BM_AnimatorUpdate200(benchmark::State& state) {
  Crowd crowd(200);
  int frame = 0;
  for (auto _ : state) {
    // This row includes the parameter writes, so it measures more than animator_update_ms does.
    crowd.Drive(frame++);
    crowd.Advance();
  }
}
BENCHMARK(BM_AnimatorUpdate200)->Unit(benchmark::kMicrosecond);

void PrintFigures() {
  Crowd crowd(200);
  using Clock = std::chrono::steady_clock;
  const int frames = 2000;
  double advanceSeconds = 0;
  for (int f = 0; f < frames; ++f) {
    crowd.Drive(f);  // parameter writes are the bridge's cost, timed apart
    auto t0 = Clock::now();
    crowd.Advance();
    advanceSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  auto t0 = Clock::now();
  // The same frame numbers again with no Advance between them, which leaves only the writes on the
  // clock.
  for (int f = 0; f < frames; ++f) crowd.Drive(f);
  double driveSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
  std::printf("parameter_writes_200_fighters_ms=%.4f\n", driveSeconds / frames * 1e3);
  std::printf("animator_update_ms=%.4f\n", advanceSeconds / frames * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetLevel(LogLevel::Warn);
  Time::Reset();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintFigures();
  return 0;
}
