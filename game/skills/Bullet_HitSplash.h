#pragma once
// A straight shot that leaves a pooled explosion where it ends: on a unit, on a wall,
// or where its lifetime runs out.
#include "game/skills/Bullet.h"

namespace game {

class Bullet_HitSplash : public Bullet {
 public:
  const engine::Template* splashPrefabs = nullptr;  // its name is asked of the effect pool
  Hit splashHit;                                    // authored; the explosion deals its own hit
  engine::Ref<engine::Transform> pivotSplashPoint;  // where the explosion appears

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    Bullet::Describe(f);
    f.Field("splashPrefabs", &Bullet_HitSplash::splashPrefabs)
        .Field("splashHit", &Bullet_HitSplash::splashHit)
        .Field("pivotSplashPoint", &Bullet_HitSplash::pivotSplashPoint);
  }

  void DisableBullet() override;

  // The splash step shared with Bullet_HitSplash_InAngle: the explosion, set to the
  // shot's side and source. Returns it, or nullptr without a pool or template.
  static engine::GameObject* Splash(Bullet& shot, const engine::Template* splash, engine::Transform* pivot);
};

}  // namespace game
