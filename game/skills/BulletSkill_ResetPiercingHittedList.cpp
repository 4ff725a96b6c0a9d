/*
 * Empties a piercing shot's list of units already hit at a steady interval, from a coroutine
 * started on enabling.
 */
#include "game/skills/BulletSkill_ResetPiercingHittedList.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/Bullet_Piercing.h"

namespace game {

void BulletSkill_ResetPiercingHittedList::Awake() {
  if (!bulletPierce) bulletPierce = GetComponent<Bullet_Piercing>();
}

void BulletSkill_ResetPiercingHittedList::OnEnable() { StartCoroutine(ResetLoop()); }

engine::Routine BulletSkill_ResetPiercingHittedList::ResetLoop() {
  // A zero interval would spin within one frame.
  float interval = resetInterval > 0.0f ? resetInterval : 0.02f;
  for (;;) {
    // Waiting comes before clearing, so units hit right after enabling stay on the list until the
    // first interval ends.
    co_await engine::WaitForSeconds{interval};
    if (Bullet_Piercing* b = bulletPierce.Get()) b->enemyHittedPierce.clear();
  }
}

SIDEBRAWL_COMPONENT(BulletSkill_ResetPiercingHittedList);

}  // namespace game
