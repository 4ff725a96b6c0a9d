#include "game/dev/TrainingScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterSkill.h"
#include "game/character/PlatformCheckGroundBelow.h"
#include "game/dev/DevScene.h"
#include "game/flow/LaunchOptions.h"
#include "game/input/PlayerControls.h"
#include "game/props/EffectPooler.h"
#include "game/units/CharacterCounter.h"
#include "game/units/CharacterData.h"
#include "game/units/UnitBase.h"
#include "game/units/Facing.h"

namespace game {
namespace {

using namespace engine;
using L = TrainingLayout;

constexpr float kCameraSize = 3.6f;     // half the view height, world units
constexpr float kCameraLowestY = 2.6f;  // keeps the street's kerb in view on the ground
constexpr float kCameraRiseFrom = 1.6f;  // feet higher than this start lifting the camera
constexpr float kCameraRiseShare = 0.45f; // of each metre climbed above that
constexpr float kCameraLookAhead = 1.8f; // world units shown extra in the facing direction
constexpr float kCameraFollowRate = 6.0f;  // 1/s: how fast the camera closes the gap

// A plain follow camera for the training street (the battle's camera has shake and
// limits of its own): it eases toward the player and drags the city layers behind it
// at a fraction of its motion, so the street has depth.
class TrainingCamera : public Component {
 public:
  Ref<GameObject> target;
  float minX = 0.0f, maxX = 0.0f;  // camera centre limits, world units
  struct Layer {
    Ref<Transform> layer;
    Vec2 home;
    float follow = 0.0f;  // 0 stays with the world, 1 moves with the camera
  };
  std::vector<Layer> layers;

  void Start() override { Snap(); }
  void LateUpdate() override {
    Vec2 want = Wanted();
    Vec2 now = transform().position();
    // Frame-rate independent easing; the step is a fraction of the gap.
    float k = 1.0f - std::exp(-kCameraFollowRate * Time::unscaledDeltaTime());
    // Turning round swings the look-ahead across; a slower pan there reads better.
    if (std::fabs(want.x - now.x) > kCameraLookAhead) k *= 0.6f;
    now = {now.x + (want.x - now.x) * k, now.y + (want.y - now.y) * k};
    transform().SetPosition(now);
    Drag(now);
  }
  void Snap() {
    transform().SetPosition(Wanted());
    Drag(transform().position());
  }

 private:
  Vec2 Wanted() const {
    Vec2 at = transform().position();
    if (GameObject* t = target.Get()) {
      // The fighter sits left of centre when facing right (and the other way), so the
      // street ahead shows between it and the buttons; jumps lift the view only a little,
      // so the ground stays in sight.
      Vec2 p = t->transform().position();
      float facing = FacingOf(*t);
      at = {p.x + facing * kCameraLookAhead, kCameraLowestY + std::max(0.0f, p.y - kCameraRiseFrom) * kCameraRiseShare};
    }
    at.x = std::clamp(at.x, minX, maxX);
    return at;
  }
  void Drag(Vec2 camera) {
    for (auto& l : layers)
      if (Transform* t = l.layer.Get()) t->SetPosition({l.home.x + camera.x * l.follow, l.home.y + camera.y * l.follow});
  }
};

// A small bar over a fighter's head, so a dummy shows what a combo took off it.
class TrainingHealthBar : public Component {
 public:
  Ref<UnitBase> unit;
  Ref<Transform> fill;
  Ref<TextLabel> label;
  float width = 0.8f;  // world units

  void LateUpdate() override {
    UnitBase* u = unit.Get();
    Transform* f = fill.Get();
    if (!u || !f) return;
    float share = u->maxHealth > 0.0f ? std::clamp(u->currentHealth / u->maxHealth, 0.0f, 1.0f) : 0.0f;
    // The fill is a unit-wide box scaled from its left end; the bar stays upright and
    // unmirrored whichever way the fighter faces.
    float facing = transform().parent() ? FacingOf(*transform().parent()) : 1.0f;
    transform().SetLocalScale({facing, 1.0f});
    f->SetLocalScale({std::max(share * width, 0.001f), 1.0f});
    f->SetLocalPosition({-width * 0.5f + share * width * 0.5f, 0.0f});
    if (TextLabel* t = label.Get()) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.0f", std::max(0.0f, u->currentHealth));
      t->text = buf;
    }
  }
};

void AddHealthBar(Scene& scene, GameObject& fighter, float height, bool withValue);
GameObject* SpawnFighter(Scene& scene, const std::string& path, float x, float facing, const char* name);

// Brings a sparring partner back a while after it dies (its body is gone after 3 s), so
// the street never runs out of targets.
class TrainingRespawn : public Component {
 public:
  static constexpr float kDelay = 4.0f;  // seconds from death to the new fighter
  std::string templatePath;
  std::string fighterName;
  float x = 0.0f, facing = -1.0f, barHeight = 2.2f;

  void Spawn() {
    GameObject* g = SpawnFighter(scene(), templatePath, x, facing, fighterName.c_str());
    if (!g) return;
    AddHealthBar(scene(), *g, barHeight, true);
    if (auto* unit = g->GetComponent<UnitBase>())
      Listen(unit->OnDie, [this](GameObject*, Vec2) { Invoke("Respawn", kDelay, [this] { Spawn(); }); });
  }
};

SpriteRenderer* Paint(GameObject* g, Sprite sprite, Color color, const char* layer, int order, float outline = 0.0f) {
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = std::move(sprite);
  sr->color = color;
  sr->outlineColor = Color::Hex(0x0d0f16);
  sr->outlineWidth = outline;
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  return sr;
}

// A static collider with its look. `center` and `size` in world units.
GameObject* Solid(Scene& scene, const char* name, Vec2 center, Vec2 size, const char* layer, Color color, int order) {
  GameObject* g = scene.CreateDormant(name);
  g->transform().SetPosition(center);
  g->SetLayer(Layers::NameToLayer(layer));
  auto* box = g->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetFriction(0.8f);
  Paint(g, Sprite::Rounded(size, 0.06f), color, "Background", order, 0.04f);
  return g;
}

// The city behind the street at dusk: a sky that brightens toward the horizon, a far
// row of pale towers and a near row with lit windows, each on a layer the camera drags
// along at its own rate.
void BuildCity(Scene& scene, TrainingCamera& camera) {
  GameObject* sky = scene.CreateGameObject("City Sky");
  const Color bands[] = {Color::Hex(0x151b30), Color::Hex(0x1c2440), Color::Hex(0x263253), Color::Hex(0x36456f)};
  for (int i = 0; i < 4; ++i) {
    GameObject* band = scene.CreateGameObject("Sky Band", &sky->transform());
    // Bands from the top down; the last, the glow over the horizon, reaches below the street.
    const float top = 9.0f - i * 1.9f, bottom = i == 3 ? -1.0f : top - 1.9f;
    band->transform().SetLocalPosition({0.0f, (top + bottom) * 0.5f});
    Paint(band, Sprite::Box({60.0f, top - bottom}), bands[i], "Background", -50 + i);
  }
  GameObject* moon = scene.CreateGameObject("Moon", &sky->transform());
  moon->transform().SetLocalPosition({5.2f, 5.0f});
  Paint(moon, Sprite::Disc(0.55f), Color::Hex(0xf4e3c1, 0.7f), "Background", -40);
  camera.layers.push_back({&sky->transform(), {0, -2.6f * 0.95f}, 0.95f});

  GameObject* far = scene.CreateGameObject("City Far");
  const float farHeights[] = {3.1f, 3.9f, 2.6f, 4.3f, 3.4f, 2.8f, 4.6f, 3.2f, 3.7f, 2.7f, 4.1f, 3.5f, 2.9f, 3.8f};
  for (int i = 0; i < 30; ++i) {
    float h = farHeights[i % 14];
    GameObject* t = scene.CreateGameObject("Tower", &far->transform());
    t->transform().SetLocalPosition({-22.0f + i * 1.5f, h * 0.5f});
    Paint(t, Sprite::Box({1.25f, h}), Color::Hex(0x222c4b), "Background", -30);
    // A roof detail on some, so the skyline is not all flat tops.
    if (i % 3 == 1) {
      GameObject* roof = scene.CreateGameObject("Roof", &t->transform());
      roof->transform().SetLocalPosition({0.25f, h * 0.5f + 0.25f});
      Paint(roof, Sprite::Box({0.12f, 0.5f}), Color::Hex(0x222c4b), "Background", -30);
    }
  }
  camera.layers.push_back({&far->transform(), {0, -0.4f}, 0.6f});

  GameObject* nearRow = scene.CreateGameObject("City Near");
  const float nearHeights[] = {2.2f, 2.9f, 1.8f, 2.6f, 3.2f, 2.0f, 2.7f, 2.3f};
  for (int i = 0; i < 20; ++i) {
    float h = nearHeights[i % 8];
    float x = -20.0f + i * 2.2f;
    GameObject* t = scene.CreateGameObject("Tower", &nearRow->transform());
    t->transform().SetLocalPosition({x, h * 0.5f});
    Paint(t, Sprite::Box({1.9f, h}), Color::Hex(0x141a2d), "Background", -20);
    for (int row = 0; row < static_cast<int>(h / 0.5f) - 1; ++row)
      for (int col = 0; col < 4; ++col) {
        if ((i * 7 + row * 3 + col * 5) % 5 > 1) continue;
        GameObject* w = scene.CreateGameObject("Window", &t->transform());
        w->transform().SetLocalPosition({-0.6f + col * 0.4f, -h * 0.5f + 0.45f + row * 0.5f});
        Paint(w, Sprite::Box({0.18f, 0.24f}), Color::Hex(0xffd27a, 0.5f), "Background", -19);
      }
  }
  camera.layers.push_back({&nearRow->transform(), {0, -0.2f}, 0.3f});
}

void AddHealthBar(Scene& scene, GameObject& fighter, float height, bool withValue) {
  auto* unit = fighter.GetComponent<UnitBase>();
  if (!unit) return;
  GameObject* bar = scene.CreateGameObject("Health Bar", &fighter.transform());
  bar->transform().SetLocalPosition({0.0f, height});
  auto* hb = bar->AddComponent<TrainingHealthBar>();
  hb->unit = unit;
  GameObject* back = scene.CreateGameObject("Back", &bar->transform());
  Paint(back, Sprite::Rounded({hb->width + 0.08f, 0.16f}, 0.05f), Color::Hex(0x0d0f16, 0.8f), "Foreground", 0);
  GameObject* fill = scene.CreateGameObject("Fill", &bar->transform());
  Color tint = unit->unitFaction == Faction::player ? Color::Hex(0x4fd46a) : Color::Hex(0xe8523f);
  Paint(fill, Sprite::Box({1.0f, 0.1f}), tint, "Foreground", 1);
  hb->fill = &fill->transform();
  if (!withValue) return;
  GameObject* text = scene.CreateGameObject("Value", &bar->transform());
  text->transform().SetLocalPosition({0.0f, 0.24f});
  auto* label = text->AddComponent<TextLabel>();
  label->fontSize = 0.24f;
  label->color = Color::Hex(0xe8ecf4);
  label->outlineColor = Color::Hex(0x0d0f16);
  label->sortingLayerName = "Foreground";
  label->sortingOrder = 2;
  hb->label = label;
}

// Instantiates a fighter template standing at x (feet on the ground), facing `facing`.
GameObject* SpawnFighter(Scene& scene, const std::string& path, float x, float facing, const char* name) {
  const Template* t = Assets::LoadTemplate(path);
  if (!t) {
    Log::Error("Training: no fighter template \"{}\"", path);
    return nullptr;
  }
  GameObject* g = Instantiate(t, scene, Vec2{x, 0.02f});
  if (!g) return nullptr;
  if (name) g->SetName(name);
  Vec2 s = g->transform().localScale();
  g->transform().SetLocalScale({std::fabs(s.x) * facing, s.y});
  return g;
}

}  // namespace

void MakePlayerFighter(GameObject& fighter) {
  int layer = Layers::NameToLayer("Player");
  if (layer >= 0) fighter.SetLayer(layer);
  for (AI_Basic* brain : fighter.GetComponents<AI_Basic>()) brain->SetEnabled(false);
  if (auto* unit = fighter.GetComponent<UnitBase>()) {
    unit->unitFaction = Faction::player;
    unit->type = UnitType::bos;
  }
  if (auto* combat = fighter.GetComponent<CharacterCombat>())
    combat->targetChainLerpLayer = LayerMask::GetMask({"Enemy", "DestroyableItem"});
  if (auto* skill = fighter.GetComponent<CharacterSkill>()) {
    skill->cdSkillA = 0.0f;
    skill->cdSkillD = 0.0f;
  }
}

void BuildTrainingScene(Scene& scene, const std::string& fighterTemplate) {
  // Scene-wide services first: the registry and the effect pool must exist before the
  // fighters start (the report's hit counter joins every loaded scene by itself).
  AddBattleServices(scene, "Training");
  auto* follow = AddFollowCamera<TrainingCamera>(scene, {L::kPlayerStartX, kCameraLowestY}, kCameraSize, L::kLeftEdge,
                                                 L::kRightEdge);
  BuildCity(scene, *follow);

  // The street: ground, kerb and a tall wall at each end; either takes a wall cling.
  const float streetWidth = L::kRightEdge - L::kLeftEdge + 8.0f;
  const float streetMid = (L::kLeftEdge + L::kRightEdge) * 0.5f;
  scene.FinishBuilding(
      Solid(scene, "Ground", {streetMid, -1.0f}, {streetWidth, 2.0f}, "Ground", Color::Hex(0x3f4453), 0));
  GameObject* kerb = scene.CreateGameObject("Kerb");
  kerb->transform().SetPosition({streetMid, -0.05f});
  Paint(kerb, Sprite::Box({streetWidth, 0.1f}), Color::Hex(0x6f7587), "Background", 1);
  scene.FinishBuilding(
      Solid(scene, "Left Wall", {L::kLeftEdge - 0.5f, 5.0f}, {1.0f, 10.0f}, "Ground", Color::Hex(0x4b5266), 2));
  const float wallWidth = L::kRightEdge - L::kWallX;
  // Tall enough that nothing a hit sends flying leaves the street.
  scene.FinishBuilding(Solid(scene, "Climbing Wall", {L::kWallX + wallWidth * 0.5f, 5.0f}, {wallWidth, 10.0f}, "Ground",
                             Color::Hex(0x5b6275), 2));

  // A one-way platform: fighters land on it from above, jump up through it and drop
  // through it with the stick held down.
  GameObject* platform = Solid(scene, "Platform", {L::kPlatformX, L::kPlatformTop - 0.14f}, {L::kPlatformWidth, 0.28f},
                               "Platform", Color::Hex(0x8a6a45), 3);
  platform->SetTag("Platform");
  platform->GetComponent<BoxCollider2D>()->SetUsedByEffector(true);
  platform->AddComponent<PlatformEffector2D>();
  platform->AddComponent<PlatformCheckGroundBelow>();
  scene.FinishBuilding(platform);
  for (float side : {-1.0f, 1.0f}) {
    GameObject* leg = scene.CreateGameObject("Platform Post");
    leg->transform().SetPosition({L::kPlatformX + side * (L::kPlatformWidth * 0.5f - 0.3f), (L::kPlatformTop - 0.28f) * 0.5f});
    Paint(leg, Sprite::Box({0.14f, L::kPlatformTop - 0.28f}), Color::Hex(0x5e4a35), "Background", -5);
  }

  // The player's fighter.
  std::string path = fighterTemplate.empty() ? kDefaultTrainingFighter : fighterTemplate;
  GameObject* player = SpawnFighter(scene, path, L::kPlayerStartX, 1.0f, nullptr);
  if (!player && path != kDefaultTrainingFighter) player = SpawnFighter(scene, kDefaultTrainingFighter, L::kPlayerStartX, 1.0f, nullptr);
  if (player) {
    MakePlayerFighter(*player);
    AddHealthBar(scene, *player, 2.5f, false);
    follow->target = player;
  }

  // Targets: two dummies that only take hits, and a Grunt.
  for (int i = 0; i < 2; ++i) {
    std::string name = "Training Dummy " + std::to_string(i + 1);
    if (GameObject* d = SpawnFighter(scene, "templates/fighters/TrainingDummy.json", L::kDummyX[i], -1.0f, name.c_str()))
      AddHealthBar(scene, *d, 2.35f, true);
  }
  auto* grunt = scene.CreateGameObject("Grunt Respawn")->AddComponent<TrainingRespawn>();
  grunt->templatePath = "templates/fighters/Grunt.json";
  grunt->fighterName = "Grunt";
  grunt->x = L::kGruntX;
  grunt->barHeight = 2.1f;
  grunt->Spawn();

  // Keyboard first: this is a desk scene; Space hands the fighter to the touch stick.
  BuildPlayerControls(scene, true);
  follow->Snap();
}

void BuildTrainingScene(Scene& scene) { BuildTrainingScene(scene, Launch().fighter); }

namespace {
const bool kRegistered = [] {
  SceneManager::RegisterScene("Training", [](Scene& s) { BuildTrainingScene(s); });
  return true;
}();
}  // namespace

}  // namespace game
