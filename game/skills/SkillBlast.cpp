/*
 * Finds units inside a hit box and deals them a pushed hit. Ultimate serves all of them in one
 * call, while Skill serves the first one not in the caller's list. Both go through Deal, which
 * computes the push for that unit, writes it into the shared hit and then applies it.
 */
#include "game/skills/SkillBlast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/character/HitBox.h"
#include "game/skills/AreaQuery.h"
#include "game/units/Hit.h"
#include "game/units/UnitBase.h"
#include "game/units/Facing.h"

namespace game {

namespace {

// The force must be written before the hit is applied, because the unit receives it through the
// same record. Without a source the facing is taken as 1.
void Deal(UnitBase* unit, SkillDirection pushDirection, const engine::Transform* source, const HitBox& hitBox,
          Hit& hit) {
  const float facing = source ? FacingOf(*source) : 1.0f;
  hit.force = area::PushForce(pushDirection, hit.force, facing, hitBox.Center(), unit->transform().position());
  hit.ApplyHitUnitBase(&unit->gameObject());
}

}  // namespace

void SkillBlast::Ultimate(SkillDirection pushDirection, const engine::Transform* source, const HitBox* hitBox,
                          Hit& hit, engine::LayerMask layerMask) const {
  if (!hitBox) return;
  // Copied: a unit's death may start queries of its own while we hand out hits.
  std::vector<UnitBase*> units = area::UnitsIn(*hitBox, layerMask);
  // References instead of plain pointers: a unit destroyed by an earlier hit in this loop comes
  // back null and is skipped.
  std::vector<engine::Ref<UnitBase>> refs(units.begin(), units.end());
  for (auto& r : refs)
    if (UnitBase* unit = r.Get()) Deal(unit, pushDirection, source, *hitBox, hit);
}

engine::GameObject* SkillBlast::Skill(const std::vector<engine::Ref<engine::GameObject>>& hittedTargets,
                                      SkillDirection pushDirection, const engine::Transform* source,
                                      const HitBox* hitBox, Hit& hit, engine::LayerMask layerMask) const {
  if (!hitBox) return nullptr;
  for (UnitBase* unit : area::UnitsIn(*hitBox, layerMask)) {
    if (area::Contains(hittedTargets, &unit->gameObject())) continue;
    // Fetched before the hit, so the unit is not read again after damage that may have removed it.
    engine::GameObject* target = &unit->gameObject();
    Deal(unit, pushDirection, source, *hitBox, hit);
    return target;
  }
  return nullptr;
}

}  // namespace game
