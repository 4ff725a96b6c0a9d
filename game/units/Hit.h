#pragma once
// The one record by which damage travels from an attacker to a target. The attacker
// fills it and applies it to the target's object; the target never keeps it.
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/units/UnitEnums.h"

namespace game {

struct Hit {
  engine::Ref<engine::GameObject> hitSource;  // the attacker's object (energy, damage colour)
  float atkValue = 0.0f;                      // energy weight for both sides
  float amount = 0.0f;                        // damage in health points
  float intensity = 0.0f;                     // pain magnitude times the attacker's facing sign
  float direction = 0.0f;                     // for the victim's animation; ±3 are absolute
  float staggerGive = 0.0f;
  float stunDuration = 0.0f;                  // seconds; > 0 stuns
  bool isKnockdownHit = false;
  AttackType hitType = AttackType::Normal;
  engine::Vec2 force;                         // impulse on the victim, and the death push
  engine::Color color = engine::Color::Yellow();
  float hitLaghMultiplier = 0.0f;             // hit-stop weight carried by skill hits

  // Both forms only hand the hit to the target's unit core; blocking is decided there.
  void ApplyHit(engine::GameObject* enemy) const { ApplyHitUnitBase(enemy); }
  void ApplyHit(engine::GameObject* enemy, bool /*isBlocking*/) const { ApplyHitUnitBase(enemy); }
  // Does nothing when the object has no UnitBase.
  void ApplyHitUnitBase(engine::GameObject* unit) const;

  static void Describe(engine::Fields<Hit>& f);
};

}  // namespace game
