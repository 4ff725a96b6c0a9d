#pragma once
// A running timed status in a unit's list, and the request that adds or changes one.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

struct UnitStatusEffect {
  std::string statusName;
  float statusDuration = 0.0f;  // seconds left
  float statusAmount = 0.0f;
};

// Recognised names: "GetHeal", "DamageIncrease", "ResetDamageIncrease", "DamageReduce",
// "ResetDamageReduce", "Stun"; any other name is ignored by the unit.
struct GiveStatus {
  std::string statusName;
  float statusAmount = 0.0f;
  float statusDuration = 0.0f;  // seconds

  void ApplyBuff(engine::GameObject* target) const { ApplyBuffUnitBase(target); }
  // Does nothing when the object has no UnitBase.
  void ApplyBuffUnitBase(engine::GameObject* unit) const;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("statusName", &GiveStatus::statusName)
        .Field("statusAmount", &GiveStatus::statusAmount).Range(-engine::Limits::kCount, engine::Limits::kCount)
        .Field("statusDuration", &GiveStatus::statusDuration).Range(0, engine::Limits::kDuration);
  }
};

}  // namespace game
