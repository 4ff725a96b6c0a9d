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
      .Field("atkValue", &Hit::atkValue).Range(0, engine::Limits::kCount)
      .Field("amount", &Hit::amount).Range(0, engine::Limits::kCount)
      .Field("intensity", &Hit::intensity).Range(0, engine::Limits::kCount)
      .Field("direction", &Hit::direction).Range(-engine::Limits::kAngle, engine::Limits::kAngle)
      .Field("staggerGive", &Hit::staggerGive).Range(0, engine::Limits::kCount)
      .Field("stunDuration", &Hit::stunDuration).Range(0, engine::Limits::kDuration)
      .Field("isKnockdownHit", &Hit::isKnockdownHit)
      .Field("hitType", &Hit::hitType)
      .Field("force", &Hit::force).Range(-engine::Limits::kForce, engine::Limits::kForce)
      .Field("color", &Hit::color)
      .Field("hitLaghMultiplier", &Hit::hitLaghMultiplier).Range(0, engine::Limits::kScale);
}

}  // namespace game
