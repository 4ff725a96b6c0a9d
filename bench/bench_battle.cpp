// A whole AI battle, headless: 100 fighters from the shipped templates, 50 a side, on
// one long street of holes, platforms and walls, every one driven by its AI brain with
// real physics, combat, hit reactions and effects. Prints the peak memory and, as its
// last line, how many simulated seconds run per wall-clock second on one core.
//   bench_battle [simulated seconds, default 30]
#include "engine/assets/SourceDir.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/dev/SkirmishScene.h"
#include "game/units/CharacterCounter.h"
#include "game/units/UnitBase.h"
#include "tests/kit/FighterKit.h"

namespace {

constexpr int kPerSide = 50;
constexpr float kFrame = 1.0f / 60.0f;

// Peak resident memory of this process, MB (Linux).
double PeakMemoryMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0.0;
}

int Alive(engine::Scene& scene, game::Faction side) {
  int n = 0;
  for (game::UnitBase* u : scene.FindObjectsOfType<game::UnitBase>()) n += u->isAlive && u->unitFaction == side;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const float seconds = argc > 1 ? static_cast<float>(std::atof(argv[1])) : 30.0f;
  engine::Log::SetLevel(engine::LogLevel::Error);
  engine::Assets::SetRoot(engine::SourceContentDir().string());
  engine::Physics::LoadSettings();
  engine::Random::Seed(1);
  engine::Time::Reset();

  engine::Scene scene("Battle bench");
  scene.CreateGameObject("Character Counter")->AddComponent<game::CharacterCounter>();
  engine::Instantiate(engine::Assets::LoadTemplate("templates/fx/EffectPooler.json"), scene);
  const float half = 1.1f * kPerSide + 6.0f;
  game::BuildSkirmishStreet(scene, -half, half);
  const char* enemies[] = {"templates/fighters/Brawler.json", "templates/fighters/Lancer.json",
                           "templates/fighters/Brawler.json", "templates/fighters/EnforcerElite.json"};
  for (int i = 0; i < kPerSide; ++i) {
    // Lines 1.1 m apart, nudged off the holes so nobody starts in a pit.
    float x = 3.0f + 1.1f * i;
    for (float hole : game::SkirmishLayout::kHoleX) {
      const float h = hole < 0.0f ? -hole : hole;  // both lines mirror the same offsets
      if (x > h - 1.2f && x < h + 1.2f) x = h + 1.3f;
    }
    game::kit::Spawn(scene, "templates/fighters/Militia.json", -x, {.facing = 1.0f, .brain = true});
    game::kit::Spawn(scene, enemies[i % 4], x, {.facing = -1.0f, .brain = true});
  }

  const int frames = static_cast<int>(seconds / kFrame);
  const auto t0 = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) scene.Step(kFrame);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  const double simulated = frames * kFrame;
  std::printf("fighters=%d\n", 2 * kPerSide);
  std::printf("simulated_seconds=%.1f\n", simulated);
  std::printf("wall_seconds=%.3f\n", wall);
  std::printf("alive_player_side=%d\n", Alive(scene, game::Faction::player));
  std::printf("alive_enemy_side=%d\n", Alive(scene, game::Faction::enemy));
  std::printf("peak_memory_mb=%.1f\n", PeakMemoryMb());
  std::printf("battle_realtime_factor=%.2f\n", wall > 0.0 ? simulated / wall : 0.0);
  return 0;
}
