#pragma once
// Lets a piercing shot that lingers on a unit hit it again every `resetInterval`.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/skills/Bullet_Piercing.h"

namespace game {



class BulletSkill_ResetPiercingHittedList : public engine::Component {
 public:
  engine::Ref<Bullet_Piercing> bulletPierce;  // the one on this object when left empty
  float resetInterval = 0.5f;                 // seconds

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("bulletPierce", &BulletSkill_ResetPiercingHittedList::bulletPierce)
        .Field("resetInterval", &BulletSkill_ResetPiercingHittedList::resetInterval).Range(0, engine::Limits::kDuration);
  }

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine ResetLoop();
};

}  // namespace game
