#pragma once
// An aimed shell (launched along an aim vector) that leaves a pooled explosion where
// it ends.
#include "game/skills/Bullet.h"

namespace game {

class Bullet_HitSplash_InAngle : public Bullet {
 public:
  float bulletTime = 0.0f;  // seconds of flight; 0 means 3
  const engine::Template* splashPrefabs = nullptr;
  engine::Ref<engine::Transform> pivotSplashPoint;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    Bullet::Describe(f);
    f.Field("bulletTime", &Bullet_HitSplash_InAngle::bulletTime).Range(0, engine::Limits::kDuration)
        .Field("splashPrefabs", &Bullet_HitSplash_InAngle::splashPrefabs)
        .Field("pivotSplashPoint", &Bullet_HitSplash_InAngle::pivotSplashPoint);
  }

  void OnEnable() override;
  void Launch(float direction, engine::Vec2 forceDirection) override;
  void DisableBullet() override;
};

}  // namespace game
