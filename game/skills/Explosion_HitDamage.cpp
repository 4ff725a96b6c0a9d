/*
 * Deals an explosion's damage over a short window that opens on each enable. Update counts the
 * window down and calls Explode each frame while it is open. Explode asks SkillBlast for one new
 * unit at a time and records it in enemiesHitted, which keeps that unit from being hit again until
 * the next enable.
 */
#include "game/skills/Explosion_HitDamage.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/character/HitBox.h"
#include "game/skills/AreaQuery.h"
#include "game/skills/SkillBlast.h"

namespace game {

void Explosion_HitDamage::Awake() {
  if (!explosionHitBox) explosionHitBox = GetComponent<HitBox>();
  // A blast is round; templates cannot name a box's type (the key belongs to the
  // component), so it is set here.
  if (HitBox* box = explosionHitBox.Get()) box->type = HitBoxType::radial;
}

void Explosion_HitDamage::OnEnable() {
  explosionTimeLeft = explosionDuration;
  enemiesHitted.clear();
}

void Explosion_HitDamage::Update() {
  if (explosionTimeLeft > 0.0f) {
    // Time is taken off before the hit, so even a 0.25 s frame against a 0.2 s window still gets
    // one Explode.
    explosionTimeLeft -= engine::Time::deltaTime();
    Explode();
  } else {
    explosionTimeLeft = 0.0f;
  }
}

void Explosion_HitDamage::Explode() {
  HitBox* box = explosionHitBox.Get();
  if (!box) return;
  // The collider count is only an upper limit for the loop: a unit may own several, and the loop
  // stops once no new unit is left.
  int count = area::CountColliders(scene(), box->Center(), box->radius, layermaskHit);
  SkillDirection push = forceType == HitForceType::forward ? SkillDirection::forward : SkillDirection::blastHorinzontal;
  SkillBlast blast;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* g = blast.Skill(enemiesHitted, push, &transform(), box, explosionHit, layermaskHit);
    if (!g) break;
    enemiesHitted.emplace_back(g);
  }
}

SIDEBRAWL_COMPONENT(Explosion_HitDamage);

}  // namespace game
