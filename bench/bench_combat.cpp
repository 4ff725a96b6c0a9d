// Basic-attack costs: one melee step that finds its target and lands a hit (overlap
// query, hit record, unit intake, hit reaction), and a frame of a 100-fighter brawl
// in which every fighter's combat, hit reaction and hub run. Prints Google Benchmark's
// table, then one `name=value` line per figure; the last one is the brawl frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterSkill.h"
#include "game/character/Character_Audio.h"
#include "game/character/Character_TakeHit.h"
#include "game/character/HitBox.h"
#include "game/units/CharacterBase.h"
#include "game/units/CharacterData.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

using namespace engine;

namespace {

// Supplies the one set of stats that every fighter in a Brawl shares. Brawl lines up pairs on a
// long floor and keeps the combat component of each player-side fighter; the benchmarks and main's
// closing figures then call HitAttack on those, with or without stepping the scene. Each
// measurement builds its own Brawl, so no state carries over between them.
std::unique_ptr<game::CharacterData> MakeData() {
  auto d = std::make_unique<game::CharacterData>();
  // Far above the Damage of 10, so targets outlast thousands of hits and the work per strike stays
  // comparable.
  d->HP = 1e9f;
  d->Damage = 10;
  d->staggerResist = 0.5f;
  d->damageComboPercent = {1, 1.2f, 1.5f};
  d->staggerGive = {1, 1, 2};
  d->painIntensity = {1, 1, 3};
  d->atkDirection = {1, -1, 3};
  d->dashDuration = {0.1f, 0.1f, 0.1f};
  d->forceGround = {{0.5f, 0}, {0.5f, 0}, {1, 0}};
  d->forceAir = d->forceGround;
  return d;
}

struct Brawl {
  Scene scene{"Brawl"};
  std::unique_ptr<game::CharacterData> data = MakeData();
  std::vector<game::CharacterCombat*> attackers;

  explicit Brawl(int pairs) {
    GameObject* floor = scene.CreateGameObject("Floor");
    floor->SetLayer(Layers::NameToLayer("Ground"));
    floor->transform().SetLocalPosition({0, -2});
    // Centred at y -2 and 2 high, its top is at -1, exactly where the feet of a 2-high fighter at
    // y 0 rest.
    floor->AddComponent<BoxCollider2D>()->SetSize({4000, 2});
    for (int i = 0; i < pairs; ++i) {
      float x = i * 6.0f;
      attackers.push_back(Fighter(game::Faction::player, x, 1.0f));
      // The attack box spans 0 to 2 ahead of the attacker and this body 0.7 to 1.7, so the strike
      // reaches it; the next pair, 6 away, stays out of range. The returned combat is dropped
      // because enemies are never told to attack.
      Fighter(game::Faction::enemy, x + 1.2f, -1.0f);
    }
    // Lets the bodies settle before anything is timed.
    scene.StepSeconds(0.5f);
  }

  game::CharacterCombat* Fighter(game::Faction side, float x, float facing) {
    GameObject* g = scene.CreateDormant("Fighter");
    g->SetLayer(Layers::NameToLayer(side == game::Faction::player ? "Player" : "Enemy"));
    g->transform().SetLocalPosition({x, 0});
    // A facing of -1 mirrors the children too, so the attack box at local x 1 ends up on the left.
    g->transform().SetLocalScale({facing, 1});
    g->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    g->AddComponent<BoxCollider2D>()->SetSize({1, 2});
    auto* unit = g->AddComponent<game::UnitBase>();
    // A borrowed pointer: changing the data changes every fighter of this Brawl.
    unit->unitData = data.get();
    unit->unitFaction = side;
    g->AddComponent<game::Stats>();
    g->AddComponent<game::CharacterBase>();
    g->AddComponent<game::Character_Audio>();
    g->AddComponent<game::CharacterMovement>();
    g->AddComponent<game::CharacterSkill>();
    auto* combat = g->AddComponent<game::CharacterCombat>();
    g->AddComponent<game::Character_TakeHit>();
    g->AddComponent<game::CharacterMainController>();
    GameObject* box = scene.CreateDormant("AtkBox", &g->transform());
    box->transform().SetLocalPosition({1, 0});
    auto* hitBox = box->AddComponent<game::HitBox>();
    hitBox->size = {2, 2};
    combat->atkHitBox = hitBox;
    // Comes last, once all components, the child box and the atkHitBox link are in place on the
    // dormant object.
    scene.FinishBuilding(g);
    return combat;
  }
};

// Reads the clock only around the whole loop, so its cost is spread over n calls; n must be above
// 0.
template <class F>
double MeanSeconds(int n, F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
}

void BM_MeleeStepWithTarget(benchmark::State& state) {
  Brawl b(1);
  // No scene step runs between calls, so physics and the other components' updates stay out of
  // this figure.
  for (auto _ : state) b.attackers[0]->HitAttack(false);
}
BENCHMARK(BM_MeleeStepWithTarget);

void BM_BrawlFrame(benchmark::State& state) {
  Brawl b(50);
  int frame = 0;
  for (auto _ : state) {
    // All attackers strike together on every tenth frame, six times per simulated second, so the
    // mean blends costly frames with quiet ones.
    if (++frame % 10 == 0)
      for (auto* c : b.attackers) c->HitAttack(false);
    b.scene.Step(1.0f / 60);
  }
}
BENCHMARK(BM_BrawlFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Log::SetLevel(LogLevel::Error);
  // Must precede the first Brawl, which looks up its layers by name.
  Physics::LoadSettings();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  {
    Brawl b(1);
    std::printf("melee_step_with_target_us=%.3f\n", MeanSeconds(20000, [&] { b.attackers[0]->HitAttack(false); }) * 1e6);
  }
  {
    Brawl b(50);
    int frame = 0;
    // 600 frames are 10 simulated seconds with 60 volleys of 50 strikes.
    std::printf("brawl_100_fighters_frame_ms=%.4f\n", MeanSeconds(600, [&] {
                  if (++frame % 10 == 0)
                    for (auto* c : b.attackers) c->HitAttack(false);
                  b.scene.Step(1.0f / 60);
                }) * 1e3);
  }
  return 0;
}
