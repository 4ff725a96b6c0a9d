/*
 * Passes the request to TakeStatus on the target's UnitBase; a null target is skipped.
 */
#include "game/units/UnitStatusEffect.h"

#include "game/units/UnitBase.h"

namespace game {

void GiveStatus::ApplyBuffUnitBase(engine::GameObject* unit) const {
  if (!unit) return;
  if (auto* target = unit->GetComponent<UnitBase>()) target->TakeStatus(*this);
}

}  // namespace game
