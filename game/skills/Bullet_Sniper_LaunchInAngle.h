#pragma once
// The sniper's shot: flies along its aim through ground, walls and props, and stops
// only at a stage door or the first opposing fighter.
#include <vector>

#include "game/skills/Bullet.h"

namespace game {

class Bullet_Sniper_LaunchInAngle : public Bullet {
 public:
  float bulletTime = 0.0f;  // seconds of flight; 0 means 3
  std::vector<engine::Ref<engine::GameObject>> enemyHittedPierce;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    Bullet::Describe(f);
    f.Field("bulletTime", &Bullet_Sniper_LaunchInAngle::bulletTime).Range(0, engine::Limits::kDuration);
  }

  void OnEnable() override;
  void InitializeLayers() override;
  void Launch(float direction, engine::Vec2 forceDirection) override;
};

}  // namespace game
