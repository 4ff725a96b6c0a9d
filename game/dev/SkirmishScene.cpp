#include "game/dev/SkirmishScene.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/SeekFoesWhenIdle.h"
#include "game/character/GroundType.h"
#include "game/character/PlatformCheckGroundBelow.h"
#include "game/dev/DevScene.h"
#include "game/dev/TrainingScene.h"
#include "game/flow/BattleReport.h"
#include "game/flow/LaunchOptions.h"
#include "game/flow/SkirmishResult.h"
#include "game/input/PlayerControls.h"
#include "game/units/CharacterCounter.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

using namespace engine;
using L = SkirmishLayout;

constexpr float kCameraSize = 4.2f;  // half the view height, world units
constexpr float kCameraLift = 2.2f;
constexpr float kCameraFollowRate = 5.0f;  // 1/s
constexpr float kBodyFriction = 0.8f;

// Follows the player's fighter; once it has fallen, the middle of whoever still stands.
class SkirmishCamera : public Component {
 public:
  Ref<GameObject> player;
  float minX = 0.0f, maxX = 0.0f;

  void Start() override { transform().SetPosition(Wanted()); }
  void LateUpdate() override {
    const Vec2 want = Wanted();
    const Vec2 now = transform().position();
    const float k = 1.0f - std::exp(-kCameraFollowRate * Time::unscaledDeltaTime());
    transform().SetPosition({now.x + (want.x - now.x) * k, now.y + (want.y - now.y) * k});
  }

 private:
  Vec2 Wanted() const {
    Vec2 at = transform().position();
    const UnitBase* p = player ? player->GetComponent<UnitBase>() : nullptr;
    if (p && p->isAlive) {
      at = player->transform().position();
    } else {
      float sum = 0.0f;
      int n = 0;
      for (UnitBase* u : scene().FindObjectsOfType<UnitBase>())
        if (u->isAlive) sum += u->transform().position().x, ++n;
      if (n > 0) at.x = sum / n;
    }
    return {std::clamp(at.x, minX, maxX), std::max(kCameraSize - 0.8f, at.y + kCameraLift)};
  }
};

void Paint(GameObject* g, Vec2 size, Color color, int order) {
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Rounded(size, 0.06f);
  sr->color = color;
  sr->outlineColor = Color::Hex(0x0d0f16);
  sr->outlineWidth = 0.04f;
  sr->sortingLayerName = "Background";
  sr->sortingOrder = order;
}

GameObject* Solid(Scene& scene, const char* name, Vec2 center, Vec2 size, const char* layer, Color color, int order) {
  GameObject* g = scene.CreateDormant(name);
  g->transform().SetPosition(center);
  g->SetLayer(Layers::NameToLayer(layer));
  auto* box = g->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetFriction(0.8f);
  Paint(g, size, color, order);
  return g;
}

void Platform(Scene& scene, float x, float top, float width) {
  GameObject* p = Solid(scene, "Platform", {x, top - 0.14f}, {width, 0.28f}, "Platform", Color::Hex(0x8a6a45), 3);
  p->SetTag("Platform");
  p->GetComponent<BoxCollider2D>()->SetUsedByEffector(true);
  p->AddComponent<PlatformEffector2D>();
  p->AddComponent<PlatformCheckGroundBelow>();
  scene.FinishBuilding(p);
}

// "templates/fighters/DarerodIro.json" -> "templates/fighters/DarerodIroBoss.json".
std::string BrainVariant(const std::string& path) {
  const auto dot = path.rfind(".json");
  if (dot == std::string::npos) return {};
  std::string boss = path.substr(0, dot) + "Boss.json";
  return Assets::Exists(boss) ? boss : std::string();
}

bool HasBrain(const std::string& path) {
  const Template* t = Assets::LoadTemplate(path);
  return t && t->json().dump().find("\"AI_Basic\"") != std::string::npos;
}

}  // namespace

SkirmishRoster DefaultSkirmishRoster() {
  SkirmishRoster r;
  r.player = kDefaultTrainingFighter;
  r.allies = {"templates/fighters/Militia.json", "templates/fighters/Militia.json", "templates/fighters/Militia.json"};
  r.enemies = {"templates/fighters/Brawler.json", "templates/fighters/Lancer.json", "templates/fighters/Gunner.json",
               "templates/fighters/EnforcerElite.json", "templates/fighters/ReravarPrimeBoss.json"};
  return r;
}

void BuildSkirmishStreet(Scene& scene, float leftEdge, float rightEdge) {
  // Ground in pieces with the holes between them; each hole has a shallow floor so a
  // fighter that falls in can jump back out.
  std::vector<float> cuts = {leftEdge - 4.0f};
  for (float h : L::kHoleX)
    if (h > leftEdge && h < rightEdge) cuts.push_back(h - L::kHoleWidth * 0.5f), cuts.push_back(h + L::kHoleWidth * 0.5f);
  cuts.push_back(rightEdge + 4.0f);
  for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
    const float a = cuts[i], b = cuts[i + 1];
    scene.FinishBuilding(Solid(scene, "Ground", {(a + b) * 0.5f, -1.0f}, {b - a, 2.0f}, "Ground", Color::Hex(0x3f4453), 0));
  }
  for (float h : L::kHoleX) {
    if (h <= leftEdge || h >= rightEdge) continue;
    scene.FinishBuilding(Solid(scene, "Hole Floor", {h, -L::kHoleDepth - 0.5f}, {L::kHoleWidth + 0.2f, 1.0f}, "Ground",
                               Color::Hex(0x2a2e3a), 0));
  }
  // End walls tall enough that nobody leaves the street: a double jump off a hover or a
  // knock-back flies higher than 10, and a fighter lost off the end keeps the battle
  // from ever ending.
  for (float x : {leftEdge - 0.5f, rightEdge + 0.5f}) {
    GameObject* w = Solid(scene, "End Wall", {x, 20.0f}, {1.0f, 40.0f}, "Ground", Color::Hex(0x4b5266), 2);
    w->AddComponent<GroundType>()->type = GroundTypes::wall;
    scene.FinishBuilding(w);
  }
  if (L::kLowWallX > leftEdge && L::kLowWallX < rightEdge) {
    GameObject* low = Solid(scene, "Low Wall", {L::kLowWallX, L::kLowWallHeight * 0.5f}, {0.7f, L::kLowWallHeight},
                            "Ground", Color::Hex(0x5b6275), 2);
    low->AddComponent<GroundType>()->type = GroundTypes::wall;
    scene.FinishBuilding(low);
  }
  for (float x = leftEdge + 6.0f; x < rightEdge - 4.0f; x += 11.0f) Platform(scene, x, L::kPlatformTop, 3.4f);
}

GameObject* SpawnSkirmishFighter(Scene& scene, const std::string& templatePath, float x, float facing) {
  const Template* t = Assets::LoadTemplate(templatePath);
  if (!t) {
    Log::Error("Skirmish: no fighter template \"{}\"", templatePath);
    return nullptr;
  }
  GameObject* g = Instantiate(t, scene, Vec2{x, 0.02f});
  if (!g) return nullptr;
  const Vec2 s = g->transform().localScale();
  g->transform().SetLocalScale({std::fabs(s.x) * facing, s.y});
  // A frictionless body collider shares the fighter's weight with the feet and takes the
  // grip out of them: a fighter that stops pushing would glide on for ever.
  for (Collider2D* c : g->GetComponentsInChildren<Collider2D>())
    if (!c->isTrigger() && c->friction() == 0.0f && &c->gameObject() != g) c->SetFriction(kBodyFriction);
  return g;
}

void BuildSkirmishScene(Scene& scene, const SkirmishRoster& roster, bool autoplay) {
  AddBattleServices(scene, "Skirmish");
  scene.CreateGameObject("Battle Report")->AddComponent<BattleReport>();
  GameObject* rules = scene.CreateGameObject("Battle Rules");
  rules->AddComponent<SkirmishResult>();
  rules->AddComponent<SeekFoesWhenIdle>();
  auto* follow = AddFollowCamera<SkirmishCamera>(scene, {L::kPlayerStartX, kCameraSize}, kCameraSize, L::kLeftEdge,
                                                 L::kRightEdge);

  BuildSkirmishStreet(scene);

  // The player's fighter. Autoplay needs a brain on it: a template without one is
  // swapped for its brain-carrying variant ("<name>Boss.json") when there is one.
  std::string playerPath = roster.player.empty() ? kDefaultTrainingFighter : roster.player;
  if (autoplay && !HasBrain(playerPath)) {
    std::string variant = BrainVariant(playerPath);
    if (!variant.empty()) playerPath = variant;
    else Log::Warn("Skirmish: \"{}\" has no AI brain; the player's fighter stands still", playerPath);
  }
  GameObject* player = SpawnSkirmishFighter(scene, playerPath, L::kPlayerStartX, 1.0f);
  if (player) {
    MakePlayerFighter(*player);
    if (autoplay)
      for (auto& c : player->components())
        if (auto* brain = dynamic_cast<AI_Basic*>(c.get())) brain->SetEnabled(true);
    follow->player = player;
  }

  float x = L::kPlayerStartX - 3.5f;
  for (const std::string& ally : roster.allies) {
    SpawnSkirmishFighter(scene, ally, x, 1.0f);
    x -= 2.0f;
  }
  x = L::kEnemyStartX;
  for (const std::string& enemy : roster.enemies) {
    SpawnSkirmishFighter(scene, enemy, x, -1.0f);
    x += 2.2f;
  }

  if (!autoplay) BuildPlayerControls(scene, true);
}

namespace {
const bool kRegistered = [] {
  SceneManager::RegisterScene("Skirmish", [](Scene& s) {
    SkirmishRoster roster = DefaultSkirmishRoster();
    if (!Launch().fighter.empty()) roster.player = Launch().fighter;
    BuildSkirmishScene(s, roster, Launch().autoplay);
  });
  return true;
}();
}  // namespace

}  // namespace game
