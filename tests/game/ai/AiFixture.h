#pragma once
// A headless floor for the AI: the fighter kit of the hub's tests, plus a brain with its
// detection areas on child objects, as a fighter template lays them out.
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "game/ai/AI_Basic.h"
#include "game/character/HitBox.h"
#include "tests/game/character/FighterFixture.h"

namespace game::testing {

struct BrainOptions {
  float sight = 8.0f;         // radius, world units
  float chase = 10.0f;        // radius
  engine::Vec2 combat{2.4f, 2.0f};  // box ahead of the fighter; zero size: none
  bool skillA = false;        // a skill A box the size of the combat box
  float agressiveness = 1.0f;
  float skillTendency = 0.0f;
  float defensiveness = 0.0f;
};

struct Brain {
  AI_Basic* ai = nullptr;
  HitBox* sight = nullptr;
  HitBox* chase = nullptr;
  HitBox* close = nullptr;
  HitBox* combat = nullptr;
  HitBox* skillA = nullptr;
};

class AiTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    engine::Random::Seed(7);
  }

  HitBox* AddArea(Fighter& f, const char* name, engine::Vec2 local, HitBoxType type, engine::Vec2 size, float radius) {
    engine::GameObject* g = scene->CreateGameObject(name, &f.go->transform());
    g->transform().SetLocalPosition(local);
    auto* box = g->AddComponent<HitBox>();
    box->type = type;
    box->size = size;
    box->radius = radius;
    return box;
  }

  // Adds the brain last, as a template lists it after the fighter's own components.
  Brain AddBrain(Fighter& f, BrainOptions o = {}) {
    Brain b;
    b.sight = AddArea(f, "Sight", {0, 0}, HitBoxType::radial, {}, o.sight);
    b.chase = AddArea(f, "Chase", {0, 0}, HitBoxType::radial, {}, o.chase);
    b.close = AddArea(f, "Close", {0, 3.0f}, HitBoxType::square, {1.0f, 1.0f}, 0.0f);
    if (o.combat.x > 0.0f) b.combat = AddArea(f, "Combat", {0.8f, 0.0f}, HitBoxType::square, o.combat, 0.0f);
    if (o.skillA) b.skillA = AddArea(f, "SkillA", {0.8f, 0.0f}, HitBoxType::square, o.combat, 0.0f);
    b.ai = f.go->AddComponent<AI_Basic>();
    b.ai->sightRadius = b.sight;
    b.ai->chaseRadius = b.chase;
    b.ai->closeDetectionChase = b.close;
    b.ai->combatArea = b.combat;
    b.ai->skillAArea = b.skillA;
    b.ai->agressiveness = o.agressiveness;
    b.ai->skillTendency = o.skillTendency;
    b.ai->defensiveness = o.defensiveness;
    return b;
  }

  // An enemy fighter with a brain, and a player-side target, both standing on a long floor.
  void StandOff(float targetX, BrainOptions o = {}, float targetFeetY = 0.0f) {
    AddGround({0, -0.5f}, {120, 1});
    hunter = AddFighter({0, 0}, {.faction = Faction::enemy, .type = UnitType::mob});
    brain = AddBrain(hunter, o);
    prey = AddFighter({targetX, targetFeetY}, {.faction = Faction::player, .type = UnitType::bos});
  }

  // Adds a component by its registered name; nullptr when no such kind is linked in.
  static engine::Component* AddNamed(engine::GameObject& g, const char* typeName) {
    const engine::ComponentRegistry::Entry* e = engine::ComponentRegistry::Find(typeName);
    return e ? g.AddComponent(e->create()) : nullptr;
  }

  Fighter hunter, prey;
  Brain brain;
};

}  // namespace game::testing
