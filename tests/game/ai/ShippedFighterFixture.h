#pragma once
// Brains as they ship: fighters instantiated from the shipped templates on a small
// headless street with the battle services (registry, effect pool), so the AI is tested
// with the bodies, clips and checkers a player meets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/PlatformCheckGroundBelow.h"
#include "game/dev/DevScene.h"
#include "game/dev/TrainingScene.h"
#include "game/flow/GameManager.h"
#include "game/flow/PauseManager.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game::testing {

inline constexpr const char* kMilitia = "templates/fighters/Militia.json";
inline constexpr const char* kBrawler = "templates/fighters/Brawler.json";
inline constexpr const char* kDarerodIroBoss = "templates/fighters/DarerodIroBoss.json";

struct ShippedFighter {
  engine::GameObject* go = nullptr;
  CharacterMainController* hub = nullptr;
  UnitBase* unit = nullptr;
  Stats* stats = nullptr;
  AI_Basic* brain = nullptr;
  engine::Vec2 position() const { return go->transform().position(); }
};

class ShippedFighterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Random::Seed(3);
    engine::Physics::LoadSettings();
    scene = std::make_unique<engine::Scene>("Shipped AI");
    AddBattleServices(*scene, "Shipped AI");
  }
  void TearDown() override {
    scene.reset();
    engine::Time::Reset();
    GameManager::instance = nullptr;
    PauseManager::instance = nullptr;
  }

  engine::GameObject* Block(engine::Vec2 centre, engine::Vec2 size) {
    engine::GameObject* g = scene->CreateDormant("Ground");
    g->transform().SetPosition(centre);
    g->SetLayer(engine::Layers::NameToLayer("Ground"));
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetFriction(0.8f);
    scene->FinishBuilding(g);
    return g;
  }
  // Ground from `left` to `right`, its top at `top`.
  void Floor(float left, float right, float top = 0.0f) {
    Block({(left + right) * 0.5f, top - 1.0f}, {right - left, 2.0f});
  }
  void Platform(float x, float top, float width) {
    engine::GameObject* g = scene->CreateDormant("Platform");
    g->transform().SetPosition({x, top - 0.14f});
    g->SetLayer(engine::Layers::NameToLayer("Platform"));
    g->SetTag("Platform");
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize({width, 0.28f});
    box->SetUsedByEffector(true);
    g->AddComponent<engine::PlatformEffector2D>();
    g->AddComponent<PlatformCheckGroundBelow>();
    scene->FinishBuilding(g);
  }

  // A fighter from its shipped template with its feet at (x, feetY). `brain` leaves its
  // AI on; `player` makes it the player's fighter as the battle scenes do.
  ShippedFighter Spawn(const std::string& path, float x, float feetY, float facing, bool brain, bool player = false) {
    ShippedFighter f;
    const engine::Template* t = engine::Assets::LoadTemplate(path);
    EXPECT_NE(t, nullptr) << path;
    if (!t) return f;
    f.go = engine::Instantiate(t, *scene, engine::Vec2{x, feetY + 0.02f});
    EXPECT_NE(f.go, nullptr) << path;
    if (!f.go) return f;
    const engine::Vec2 s = f.go->transform().localScale();
    f.go->transform().SetLocalScale({std::fabs(s.x) * facing, s.y});
    if (player) MakePlayerFighter(*f.go);
    f.brain = f.go->GetComponent<AI_Basic>();
    if (f.brain) f.brain->SetEnabled(brain);
    f.hub = f.go->GetComponent<CharacterMainController>();
    f.unit = f.go->GetComponent<UnitBase>();
    f.stats = f.go->GetComponent<Stats>();
    return f;
  }

  // Steps frames of 1/60 s until `done` holds or `limit` seconds pass; the seconds taken.
  template <class F>
  float StepUntil(F&& done, float limit) {
    float t = 0.0f;
    while (t < limit && !done()) {
      scene->Step(1.0f / 60.0f);
      t += 1.0f / 60.0f;
    }
    return t;
  }

  std::unique_ptr<engine::Scene> scene;
};

}  // namespace game::testing
