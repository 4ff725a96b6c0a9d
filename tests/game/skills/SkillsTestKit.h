#pragma once
// A headless floor for skills and projectiles: the fighter fixture's real physics and
// fighters, plus target dummies and hit boxes.
#include <gtest/gtest.h>

#include "engine/physics/Colliders2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/HitBox.h"
#include "game/units/UnitBase.h"
#include "tests/game/character/FighterFixture.h"

namespace game::testing {

class SkillsTest : public FighterTest {
 protected:
  static constexpr float kDummyHealth = 1000.0f;

  // A unit that stays where it is put: kinematic body, 0.8 x 2 box, on its side's layer.
  UnitBase* AddDummy(engine::Vec2 at, Faction faction = Faction::enemy, const char* layer = nullptr) {
    engine::GameObject* g = scene->CreateDormant("Dummy");
    g->transform().SetPosition(at);
    g->SetLayer(Layer(layer ? layer : (faction == Faction::enemy ? "Enemy" : "Player")));
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    g->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 2.0f});
    auto* unit = g->AddComponent<UnitBase>();
    dummyData.HP = kDummyHealth;
    unit->unitData = &dummyData;
    unit->maxHealth = unit->currentHealth = kDummyHealth;
    unit->unitFaction = faction;
    scene->FinishBuilding(g);
    return unit;
  }

  HitBox* AddHitBox(engine::Transform* parent, engine::Vec2 local, engine::Vec2 size, const char* name = "HitBox") {
    engine::GameObject* g = scene->CreateGameObject(name, parent);
    g->transform().SetLocalPosition(local);
    auto* box = g->AddComponent<HitBox>();
    box->type = HitBoxType::square;
    box->size = size;
    return box;
  }

  CharacterData dummyData;
  static float Damage(const UnitBase* u) { return kDummyHealth - u->currentHealth; }
};

}  // namespace game::testing
