/*
 * Applies a status to the first unit in the box that the caller has not listed yet. The list is
 * only read here, so a caller must append the returned unit, or the next call may pick it again. A
 * missing box returns nullptr, just like a box with no new units.
 */
#include "game/skills/SkillBuff.h"

#include "engine/core/GameObject.h"
#include "game/character/HitBox.h"
#include "game/skills/AreaQuery.h"
#include "game/units/UnitBase.h"
#include "game/units/UnitStatusEffect.h"

namespace game {

engine::GameObject* SkillBuff::SkillBuffStatus(const std::vector<engine::Ref<engine::GameObject>>& targets,
                                               const HitBox* hitBox, const GiveStatus& buffStatus,
                                               engine::LayerMask layerMask) const {
  if (!hitBox) return nullptr;
  for (UnitBase* unit : area::UnitsIn(*hitBox, layerMask)) {
    if (area::Contains(targets, &unit->gameObject())) continue;
    buffStatus.ApplyBuffUnitBase(&unit->gameObject());
    return &unit->gameObject();
  }
  return nullptr;
}

}  // namespace game
