#pragma once
// One requirement a skill's use by the AI must meet: the fighter's or its target's
// health against a value, or whether the fighter is being hit. A skill's list holds
// when every entry holds; an empty list always holds.
#include "engine/assets/Fields.h"

namespace game {

enum class ConditionType { currHP = 0, currTargetHP = 1, isHit = 2 };
enum class Comparison { greater = 0, equal = 1, less = 2 };

struct Condition {
  ConditionType type = ConditionType::currHP;
  Comparison comparator = Comparison::greater;
  float value = 0.0f;   // health points, the units of UnitBase::currentHealth
  bool isTrue = false;  // isHit: the required state of being hit

  // Health against `value` by the comparator.
  bool Compare(float health) const {
    switch (comparator) {
      case Comparison::greater: return health > value;
      case Comparison::equal: return health == value;
      case Comparison::less: return health < value;
    }
    return false;
  }

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("type", &Condition::type)
        .Field("comparator", &Condition::comparator)
        .Field("value", &Condition::value).Range(-engine::Limits::kForce, engine::Limits::kForce)
        .Field("isTrue", &Condition::isTrue);
  }
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::ConditionType, "currHP", "currTargetHP", "isHit");
SIDEBRAWL_ENUM_NAMES(game::Comparison, "greater", "equal", "less");
