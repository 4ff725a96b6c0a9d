#pragma once
// Still target units for skill tests on the kit's arena, and a record of the hits they
// take as they arrive.
#include <list>

#include "engine/core/Layers.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/units/CharacterData.h"
#include "game/units/Hit.h"
#include "game/units/UnitBase.h"
#include "tests/kit/FighterKit.h"

namespace game::testing {

class ArenaDummies {
 public:
  static constexpr float kDummyHealth = 1000.0f;

  explicit ArenaDummies(kit::Arena& arena) : arena_(arena) {}

  // A still unit on `side`'s layer, 0.8 x 2 m, centred at `at`.
  UnitBase* Dummy(engine::Vec2 at, Faction side = Faction::enemy) {
    engine::GameObject* g = arena_.scene().CreateDormant("Dummy");
    g->transform().SetPosition(at);
    g->SetLayer(engine::Layers::NameToLayer(side == Faction::enemy ? "Enemy" : "Player"));
    g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    g->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 2.0f});
    auto* unit = g->AddComponent<UnitBase>();
    data_.HP = kDummyHealth;
    unit->unitData = &data_;
    unit->maxHealth = unit->currentHealth = kDummyHealth;
    unit->unitFaction = side;
    arena_.scene().FinishBuilding(g);
    return unit;
  }
  // The last hit `unit` took (default-made until one arrives).
  const Hit& Watch(UnitBase* unit) {
    received_.emplace_back();
    Hit* slot = &received_.back();
    unit->OnTakeHit.Connect([slot](const Hit* h, engine::GameObject*) { *slot = *h; }).Release();
    return *slot;
  }
  static float Damage(const UnitBase* u) { return kDummyHealth - u->currentHealth; }

 private:
  kit::Arena& arena_;
  CharacterData data_;
  std::list<Hit> received_;
};

}  // namespace game::testing
