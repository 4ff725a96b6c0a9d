#pragma once
// Brains as they ship: the fighter test kit's arena (the shipped physics, registry and
// effect pool) with fighters from the shipped templates, so the AI is tested with the
// bodies, clips and checkers a player meets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "game/ai/AI_Basic.h"
#include "tests/kit/FighterKit.h"

namespace game::testing {

inline constexpr const char* kMilitia = "templates/fighters/Militia.json";
using kit::kBrawler;
using kit::kDarerodIroBoss;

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
    arena.reset();
    arena = std::make_unique<kit::Arena>("Shipped AI");
    scene = &arena->scene();
    engine::Random::Seed(3);
  }
  void TearDown() override {
    arena.reset();
    scene = nullptr;
  }

  void Block(engine::Vec2 centre, engine::Vec2 size) { arena->Block("Ground", centre, size); }
  // Ground from `left` to `right`, its top at `top`.
  void Floor(float left, float right, float top = 0.0f) { arena->Floor(left, right, top); }

  // A fighter from its shipped template with its feet at (x, feetY). `brain` leaves its
  // AI on; `player` makes it the player's fighter as the battle scenes do.
  ShippedFighter Spawn(const std::string& path, float x, float feetY, float facing, bool brain, bool player = false) {
    kit::Fighter k = arena->Spawn(path, x, {.facing = facing, .player = player, .brain = brain, .y = feetY + 0.02f});
    EXPECT_TRUE(k) << path;
    if (!k) return {};
    return {k.go, k.hub, k.unit, k.stats, k.go->GetComponent<AI_Basic>()};
  }

  template <class F>
  float StepUntil(F&& done, float limit) {
    return arena->StepUntil(std::forward<F>(done), limit);
  }

  std::unique_ptr<kit::Arena> arena;
  engine::Scene* scene = nullptr;
};

}  // namespace game::testing
