/*
 * Lets a shot pass through units while hitting each one once per entry in its list. OnContact
 * neither marks the shot as spent nor disables it, so the scheduled lifetime ends the flight.
 */
#include "game/skills/Bullet_Piercing.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "game/skills/AreaQuery.h"
#include "game/units/UnitBase.h"

namespace game {

void Bullet_Piercing::OnEnable() {
  ClearTrail();
  isHitted = false;
  ResetMotion();
  ScheduleDisable(bulletTime > 0.0f ? bulletTime : 3.0f);
  enemyHittedPierce.clear();
}

void Bullet_Piercing::OnContact(engine::Collider2D& other) {
  if (!IsInLayerMask(other.gameObject(), targetedLayers)) return;
  UnitBase* unit = area::UnitOf(&other);
  // Checked by unit, not by collider, so a unit with several colliders is still hit once.
  if (!unit || area::Contains(enemyHittedPierce, &unit->gameObject())) return;
  enemyHittedPierce.emplace_back(&unit->gameObject());
  hit.ApplyHitUnitBase(&unit->gameObject());
}

SIDEBRAWL_COMPONENT(Bullet_Piercing);

}  // namespace game
