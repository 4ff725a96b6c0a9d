#pragma once
// The sniper's aim circle: the "aiming" look while the aim follows its mark, the
// "locked" look once it is steady. Enabling the circle (taking it from the pool)
// always starts it in the aiming look.
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class FX_Aim_Circle_Snipe : public engine::Component {
 public:
  engine::Ref<engine::Transform> aiming;
  engine::Ref<engine::Transform> aimLocked;

  static void Describe(engine::Fields<FX_Aim_Circle_Snipe>& f);
  void OnEnable() override;
  void AimLocked();
};

}  // namespace game
