#pragma once
// A shot along an aim vector (aimed basic shots): the impulse follows forceDirection,
// and neither the sprite nor the push is turned by facing.
#include "game/skills/Bullet.h"

namespace game {

class Bullet_AngleLaunch : public Bullet {
 public:
  float angleLaunch = 0.0f;  // degrees; recorded by the launcher for its own display

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    Bullet::Describe(f);
    f.Field("angleLaunch", &Bullet_AngleLaunch::angleLaunch).Range(-engine::Limits::kAngle, engine::Limits::kAngle);
  }

  void Launch(float direction, engine::Vec2 forceDirection) override;
};

}  // namespace game
