// A whole AI battle, headless, through the frame the executable runs (AppLoop::RunFrame
// with the null renderer and the headless audio device): fighters from the shipped
// templates, half a side, in squads that meet within seconds along one long street of
// holes, platforms and walls, every one (the player's fighter on autoplay too) driven by
// its AI brain with real physics,
// combat, hit reactions and effects, until many of them are dead.
//
//   bench_battle [fighter counts...] [--seconds S]     (default 20 50 100 200 400, 40 s)
//
// Prints per count the simulated seconds per wall-clock second on one core and who is
// left; then the peak memory, the whole fixed step against the time inside Box2D's step
// for 100 fighters (frame_to_physics_ratio), and last the realtime factor at 100.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/assets/Assets.h"
#include "engine/assets/SourceDir.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/AppLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Graphics.h"
#include "game/dev/DevScene.h"
#include "game/dev/SkirmishScene.h"
#include "game/ai/AI_Basic.h"
#include "game/units/UnitBase.h"
#include "tests/kit/FighterKit.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSquad = 5;            // fighters a side in each squad
constexpr float kSquadSpacing = 14.0f;  // metres between squad centres
constexpr float kRank = 0.8f;        // metres between fighters of a squad
constexpr float kGap = 2.5f;         // half the distance between the two lines of a squad

// Peak resident memory of this process, MB (Linux).
double PeakMemoryMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0.0;
}

// Times the whole fixed step: a component created first (so its FixedUpdate opens each
// step) and a system ordered last (which closes it, after the physics world's step and
// contact delivery). Box2D's own step time comes from its profile.
struct StepClock {
  double fixedSeconds = 0.0;
  double box2dSeconds = 0.0;
  Clock::time_point opened;
};
StepClock gClock;

class StepOpener final : public engine::Component {
 public:
  void FixedUpdate() override { gClock.opened = Clock::now(); }
};

class StepCloser final : public engine::SceneSystem {
 public:
  int order() const override { return INT_MAX; }
  void FixedStep(engine::Scene& scene) override {
    gClock.fixedSeconds += std::chrono::duration<double>(Clock::now() - gClock.opened).count();
    if (auto* world = scene.FindSystem<engine::PhysicsWorld>())
      gClock.box2dSeconds += world->world().GetProfile().step / 1000.0;
  }
};

int gFighters = 100;

// Off the holes, so nobody starts in a pit.
float OffHoles(float x) {
  for (float hole : game::SkirmishLayout::kHoleX)
    if (x > hole - 1.2f && x < hole + 1.2f) x = x < hole ? hole - 1.3f : hole + 1.3f;
  return x;
}

void BuildBattle(engine::Scene& scene) {
  scene.CreateGameObject("Step Clock")->AddComponent<StepOpener>();
  scene.System<StepCloser>();
  game::AddBattleServices(scene, "Battle bench");
  const int squads = std::max(1, (gFighters + 2 * kSquad - 1) / (2 * kSquad));
  const float half = 0.5f * kSquadSpacing * squads + 4.0f;
  engine::GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0.0f, 4.5f});
  cam->AddComponent<engine::Camera2D>()->orthographicSize = 4.5f;
  game::BuildSkirmishStreet(scene, -half, half);

  // The militia against a mixed squad; the enemies' elites and gunners are few enough
  // that both sides lose fighters all through the run.
  const char* player = "templates/fighters/Militia.json";
  const char* enemies[] = {"templates/fighters/Grunt.json", "templates/fighters/Brawler.json",
                           "templates/fighters/Grunt.json", "templates/fighters/Lancer.json",
                           "templates/fighters/Grunt.json", "templates/fighters/Gunner.json",
                           "templates/fighters/Grunt.json", "templates/fighters/EnforcerElite.json"};
  int placed = 0;
  for (int s = 0; s < squads && placed < gFighters; ++s) {
    const float centre = -half + 4.0f + kSquadSpacing * (s + 0.5f);
    for (int i = 0; i < kSquad && placed < gFighters; ++i) {
      if (placed == 0) {
        // The player's fighter on autoplay, as in Skirmish: the report and the registry
        // follow it the way they do in the game.
        game::kit::Fighter p = game::kit::Spawn(scene, "templates/fighters/DarerodIroBoss.json", OffHoles(centre - kGap),
                                                {.facing = 1.0f, .player = true});
        if (p)
          for (game::AI_Basic* brain : p.go->GetComponents<game::AI_Basic>()) brain->SetEnabled(true);
      } else {
        game::kit::Spawn(scene, player, OffHoles(centre - kGap - kRank * i), {.facing = 1.0f, .brain = true});
      }
      game::kit::Spawn(scene, enemies[(placed / 2) % 8], OffHoles(centre + kGap + kRank * i),
                       {.facing = -1.0f, .brain = true});
      placed += 2;
    }
  }
}

struct Result {
  int fighters = 0;
  double factor = 0.0;
  double ratio = 0.0;
  int alivePlayer = 0, aliveEnemy = 0;
};

Result Run(int fighters, float seconds) {
  gFighters = fighters;
  gClock = {};
  engine::Random::Seed(1);
  engine::Time::Reset();
  engine::SceneManager::LoadSceneNow("Battle bench");
  const int frames = static_cast<int>(seconds / kFrame);
  const auto t0 = Clock::now();
  for (int f = 0; f < frames; ++f) engine::AppLoop::RunFrame(kFrame);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();

  Result r;
  r.fighters = fighters;
  r.factor = wall > 0.0 ? frames * kFrame / wall : 0.0;
  r.ratio = gClock.box2dSeconds > 0.0 ? gClock.fixedSeconds / gClock.box2dSeconds : 0.0;
  for (auto* u : engine::SceneManager::activeScene()->FindObjectsOfType<game::UnitBase>()) {
    if (!u->isAlive) continue;
    (u->unitFaction == game::Faction::player ? r.alivePlayer : r.aliveEnemy)++;
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  float seconds = 40.0f;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = static_cast<float>(std::atof(argv[++i]));
    else if (int n = std::atoi(argv[i]); n > 0) counts.push_back(n);
  }
  if (counts.empty()) counts = {20, 50, 100, 200, 400};

  engine::Log::SetLevel(engine::LogLevel::Error);
  engine::Assets::SetRoot(engine::SourceContentDir().string());
  engine::Physics::LoadSettings();
  // The services a headless run of the executable has.
  engine::Graphics::Start(nullptr, false);
  engine::AudioDevice::Start(true);
  engine::SceneManager::RegisterScene("Battle bench", BuildBattle);

  std::vector<Result> results;
  for (int n : counts) {
    Result r = Run(n, seconds);
    std::printf("fighters=%d alive_player_side=%d alive_enemy_side=%d frame_to_physics_ratio_%d=%.2f\n", n,
                r.alivePlayer, r.aliveEnemy, n, r.ratio);
    std::printf("battle_realtime_factor_%d=%.2f\n", n, r.factor);
    std::fflush(stdout);
    results.push_back(r);
  }
  engine::SceneManager::Shutdown();
  engine::AudioDevice::Stop();
  engine::Graphics::Stop();

  // The headline figures are those of 100 fighters, or of the last count run.
  const Result* head = &results.back();
  for (const Result& r : results)
    if (r.fighters == 100) head = &r;
  std::printf("simulated_seconds=%.1f\n", seconds);
  std::printf("peak_memory_mb=%.1f\n", PeakMemoryMb());
  std::printf("frame_to_physics_ratio=%.2f\n", head->ratio);
  std::printf("battle_realtime_factor=%.2f\n", head->factor);
  return 0;
}
