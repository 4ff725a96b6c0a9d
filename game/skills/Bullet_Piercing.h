#pragma once
// A shot that passes through everything and hits each opposing unit once on its way
// (again after BulletSkill_ResetPiercingHittedList clears its list); it ends only at
// the end of its lifetime.
#include <vector>

#include "game/skills/Bullet.h"

namespace game {

class Bullet_Piercing : public Bullet {
 public:
  float bulletTime = 0.0f;  // seconds of flight; 0 means 3
  std::vector<engine::Ref<engine::GameObject>> enemyHittedPierce;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    Bullet::Describe(f);
    f.Field("bulletTime", &Bullet_Piercing::bulletTime).Range(0, engine::Limits::kDuration);
  }

  void OnEnable() override;
  // A unit still inside when the list is cleared is hit again.
  void OnTriggerStay2D(engine::Collider2D& other) override { OnContact(other); }

 protected:
  void OnContact(engine::Collider2D& other) override;
};

}  // namespace game
