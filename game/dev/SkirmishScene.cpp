#include "game/dev/SkirmishScene.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ai/ClimbableWall.h"
#include "game/character/GroundType.h"
#include "game/character/PlatformCheckGroundBelow.h"
#include "game/dev/DevFighterSpawner.h"
#include "game/run/LaunchOptions.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

using namespace engine;

constexpr float kUnderfill = 4.0f;  // world units painted below the street's body

void Paint(GameObject* g, Vec2 size, Color color, int order) {
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Rounded(size, 0.06f);
  sr->color = color;
  sr->outlineColor = Color::Hex(0x0d0f16);
  sr->outlineWidth = 0.04f;
  sr->sortingLayerName = "Background";
  sr->sortingOrder = order;
}

// Paint only, below a solid's bottom: the view can reach deeper than the street's body,
// and a taller body would reshape the physics of every fight on it.
void Underfill(Scene& scene, GameObject* solid, Vec2 size, float depth, Color color) {
  GameObject* g = scene.CreateDormant("Underfill", &solid->transform());
  g->transform().SetLocalPosition({0.0f, -size.y * 0.5f - depth * 0.5f + 0.05f});
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Box({size.x, depth});
  sr->color = color;
  sr->sortingLayerName = "Background";
  sr->sortingOrder = -1;
  scene.FinishBuilding(g);
}

// Returns the object still dormant; the caller adds what else it needs and must pass it to
// FinishBuilding.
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
  // The centre lies half the 0.28 thickness below the walking surface: a top of 2.8 gives a centre
  // at 2.66.
  GameObject* p = Solid(scene, "Platform", {x, top - 0.14f}, {width, 0.28f}, "Platform", Color::Hex(0x8a6a45), 3);
  p->SetTag("Platform");
  p->GetComponent<BoxCollider2D>()->SetUsedByEffector(true);
  p->AddComponent<PlatformEffector2D>();
  p->AddComponent<PlatformCheckGroundBelow>();
  scene.FinishBuilding(p);
}

}  // namespace

void SkirmishStreet::Describe(Fields<SkirmishStreet>& f) {
  f.Field("leftEdge", &SkirmishStreetLayout::leftEdge).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("rightEdge", &SkirmishStreetLayout::rightEdge).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("holeX", &SkirmishStreetLayout::holeX).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("holeWidth", &SkirmishStreetLayout::holeWidth).Range(0, engine::Limits::kDistance)
      .Field("holeDepth", &SkirmishStreetLayout::holeDepth).Range(0, engine::Limits::kDistance)
      .Field("lowWallX", &SkirmishStreetLayout::lowWallX).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("lowWallHeight", &SkirmishStreetLayout::lowWallHeight).Range(0, engine::Limits::kDistance)
      .Field("platformTop", &SkirmishStreetLayout::platformTop).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("platformWidth", &SkirmishStreetLayout::platformWidth).Range(0, engine::Limits::kDistance)
      .Field("platformEvery", &SkirmishStreetLayout::platformEvery).Range(0, engine::Limits::kDistance)
      .Field("climbWallX", &SkirmishStreetLayout::climbWallX).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("climbWallHeight", &SkirmishStreetLayout::climbWallHeight).Range(0, engine::Limits::kDistance);
}

void BuildSkirmishStreet(Scene& scene, float leftEdge, float rightEdge) {
  SkirmishStreetLayout layout;
  layout.leftEdge = leftEdge;
  layout.rightEdge = rightEdge;
  // A crowd set out along all of it would start on the climbing walls.
  layout.climbWallX.clear();
  BuildSkirmishStreet(scene, layout);
}

void BuildSkirmishStreet(Scene& scene, const SkirmishStreetLayout& l) {
  // Ground in pieces with the holes between them; each hole has a shallow floor so a
  // fighter that falls in can jump back out.
  std::vector<float> cuts = {l.leftEdge - 4.0f};
  for (float h : l.holeX)
    if (h > l.leftEdge && h < l.rightEdge) cuts.push_back(h - l.holeWidth * 0.5f), cuts.push_back(h + l.holeWidth * 0.5f);
  cuts.push_back(l.rightEdge + 4.0f);
  for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
    const float a = cuts[i], b = cuts[i + 1];
    GameObject* ground = Solid(scene, "Ground", {(a + b) * 0.5f, -1.0f}, {b - a, 2.0f}, "Ground", Color::Hex(0x3f4453), 0);
    scene.FinishBuilding(ground);
    Underfill(scene, ground, {b - a, 2.0f}, kUnderfill, Color::Hex(0x3f4453));
  }
  for (float h : l.holeX) {
    if (h <= l.leftEdge || h >= l.rightEdge) continue;
    GameObject* floor = Solid(scene, "Hole Floor", {h, -l.holeDepth - 0.5f}, {l.holeWidth + 0.2f, 1.0f}, "Ground",
                              Color::Hex(0x2a2e3a), 0);
    scene.FinishBuilding(floor);
    Underfill(scene, floor, {l.holeWidth + 0.2f, 1.0f}, kUnderfill, Color::Hex(0x2a2e3a));
  }
  // End walls tall enough that nobody leaves the street: a double jump off a hover or a
  // knock-back flies higher than 10, and a fighter lost off the end keeps the battle
  // from ever ending.
  for (float x : {l.leftEdge - 0.5f, l.rightEdge + 0.5f}) {
    GameObject* w = Solid(scene, "End Wall", {x, 20.0f}, {1.0f, 40.0f}, "Ground", Color::Hex(0x4b5266), 2);
    w->AddComponent<GroundType>()->type = GroundTypes::wall;
    scene.FinishBuilding(w);
  }
  if (l.lowWallX > l.leftEdge && l.lowWallX < l.rightEdge && l.lowWallHeight > 0.0f) {
    GameObject* low = Solid(scene, "Low Wall", {l.lowWallX, l.lowWallHeight * 0.5f}, {0.7f, l.lowWallHeight}, "Ground",
                            Color::Hex(0x5b6275), 2);
    low->AddComponent<GroundType>()->type = GroundTypes::wall;
    scene.FinishBuilding(low);
  }
  if (l.climbWallHeight > 0.0f)
    for (float x : l.climbWallX) {
      if (x <= l.leftEdge || x >= l.rightEdge) continue;
      GameObject* w = Solid(scene, "Climbing Wall", {x, l.climbWallHeight * 0.5f}, {0.6f, l.climbWallHeight}, "Ground",
                            Color::Hex(0x66705a), 2);
      w->AddComponent<GroundType>()->type = GroundTypes::wall;
      w->AddComponent<ClimbableWall>();
      scene.FinishBuilding(w);
    }
  // Counted in integers: a float stepped by a tiny spacing, or towards a far edge, never
  // reaches its bound.
  if (l.platformEvery > 0.0f) {
    const float first = l.leftEdge + 6.0f;
    const double span = (static_cast<double>(l.rightEdge) - 4.0 - first) / l.platformEvery;
    const int count = span > 0.0 ? static_cast<int>(std::min(std::ceil(span), 256.0)) : 0;
    for (int i = 0; i < count; ++i) Platform(scene, first + static_cast<float>(i) * l.platformEvery, l.platformTop, l.platformWidth);
  }
}

GameObject* SpawnSkirmishFighter(Scene& scene, const std::string& templatePath, float x, float facing) {
  const Template* t = Assets::LoadTemplate(templatePath);
  if (!t) {
    Log::Error("Skirmish: no fighter template \"{}\"", templatePath);
    return nullptr;
  }
  // Starts 0.02 above the ground's top at y = 0, so the feet don't begin inside it.
  return SpawnFighter(scene, t, {x, 0.02f}, facing, true);
}

void JoinSide(GameObject& fighter, bool playerSide) {
  if (int layer = Layers::NameToLayer(playerSide ? "Player" : "Enemy"); layer >= 0) fighter.SetLayer(layer);
  if (auto* unit = fighter.GetComponent<UnitBase>()) {
    unit->unitFaction = playerSide ? Faction::player : Faction::enemy;
    // The player's fighter is the one boss of its side; the HUD and the camera look for it.
    if (playerSide && unit->type == UnitType::bos) unit->type = UnitType::elite;
  }
}

void SkirmishRoster::Describe(Fields<SkirmishRoster>& f) {
  f.Field("spacing", &SkirmishRoster::spacing).Range(0.2f, 20.0f);
}

void SkirmishRoster::Awake() {
  if (!Launch().allies.empty()) Replace(true, Launch().allies);
  if (!Launch().enemies.empty()) Replace(false, Launch().enemies);
}

std::vector<GameObject*> SkirmishRoster::Replace(bool playerSide, const std::vector<std::string>& kinds) {
  const DevFighterSpawner* player = DevFighterSpawner::FindPlayer(scene());
  const float playerX = player ? player->transform().position().x : 0.0f;
  // The side's spawners stand on their side of the player; the nearest starts the row.
  bool found = false;
  float startX = playerX + (playerSide ? -3.5f : 11.6f);
  for (DevFighterSpawner* s : scene().FindObjectsOfType<DevFighterSpawner>(true)) {
    if (s->isPlayer) continue;
    const float x = s->transform().position().x;
    if ((x < playerX) != playerSide) continue;
    if (!found || std::fabs(x - playerX) < std::fabs(startX - playerX)) startX = x;
    found = true;
    if (GameObject* f = s->fighter()) scene().DestroyImmediate(f);
    s->SetEnabled(false);
    s->respawnDelay = -1.0f;
  }
  const float away = playerSide ? -1.0f : 1.0f;
  float room = playerSide ? startX - (SkirmishLayout::kLeftEdge + 1.0f) : (SkirmishLayout::kRightEdge - 1.0f) - startX;
  // The row stays this side of the climbing wall behind it: nobody starts inside or past it.
  std::vector<ClimbableWall*> walls;
  ClimbableWall::InScene(scene(), walls);
  for (const ClimbableWall* w : walls) {
    if (playerSide && w->Right() < startX) room = std::min(room, startX - (w->Right() + 0.7f));
    if (!playerSide && w->Left() > startX) room = std::min(room, (w->Left() - 0.7f) - startX);
  }
  const float step = kinds.size() > 1 ? std::min(spacing, std::max(room, 0.0f) / static_cast<float>(kinds.size() - 1)) : 0.0f;
  std::vector<GameObject*> spawned;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const Template* t = WithBrain(Assets::LoadTemplate(kinds[i]));
    if (!t) {
      Log::Error("Skirmish: no fighter template \"{}\"", kinds[i]);
      continue;
    }
    GameObject* g = SpawnFighter(scene(), t, {startX + away * step * static_cast<float>(i), 0.02f}, -away, true);
    if (!g) continue;
    JoinSide(*g, playerSide);
    spawned.push_back(g);
  }
  return spawned;
}

SIDEBRAWL_COMPONENT(SkirmishStreet);
SIDEBRAWL_COMPONENT(SkirmishRoster);

}  // namespace game
