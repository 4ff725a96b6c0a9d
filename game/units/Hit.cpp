/*
 * Hands a hit record to the UnitBase of the object it strikes and describes the record's fields
 * for authoring.
 */
#include "game/units/Hit.h"

#include "engine/assets/ReadValue.h"
#include "game/units/UnitBase.h"

namespace game {

// A null object or one without a UnitBase is ignored, so callers can pass whatever they touched.
void Hit::ApplyHitUnitBase(engine::GameObject* unit) const {
  if (!unit) return;
  if (auto* target = unit->GetComponent<UnitBase>()) target->TakeHit(*this);
}

void Hit::Describe(engine::Fields<Hit>& f) {
  f.Field("hitSource", &Hit::hitSource)
      .Field("atkValue", &Hit::atkValue)
      .Field("amount", &Hit::amount)
      .Field("intensity", &Hit::intensity)
      .Field("direction", &Hit::direction)
      .Field("staggerGive", &Hit::staggerGive)
      .Field("stunDuration", &Hit::stunDuration)
      .Field("isKnockdownHit", &Hit::isKnockdownHit)
      .Field("hitType", &Hit::hitType)
      .Field("force", &Hit::force)
      .Field("color", &Hit::color)
      .Field("hitLaghMultiplier", &Hit::hitLaghMultiplier);
}

}  // namespace game
