/*
 * Flies a shell along an aim vector for a limited time and leaves an explosion at its end.
 * OnEnable resets the shell and schedules its end, Launch pushes it, and DisableBullet splashes
 * before the base shutdown.
 */
#include "game/skills/Bullet_HitSplash_InAngle.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/Bullet_HitSplash.h"

namespace game {

void Bullet_HitSplash_InAngle::OnEnable() {
  ClearTrailOrLog();
  isHitted = false;
  ResetMotion();
  ScheduleDisable(bulletTime > 0.0f ? bulletTime : 3.0f);
}

void Bullet_HitSplash_InAngle::Launch(float, engine::Vec2 forceDirection) {
  InitializeLayers();
  ClearTrailOrLog();
  AddImpulse(forceDirection * speed);
}

void Bullet_HitSplash_InAngle::DisableBullet() {
  if (gameObject().activeInHierarchy()) Bullet_HitSplash::Splash(*this, splashPrefabs, pivotSplashPoint.Get());
  Bullet::DisableBullet();
}

SIDEBRAWL_COMPONENT(Bullet_HitSplash_InAngle);

}  // namespace game
