#pragma once
// A crawler's combat: it turns its weapon (`aimingPoint`) at its target every physics
// step, so its shots fly at the target wherever it stands, above or below. The weapon is
// turned toward the target, the line from the weapon to the target, not the reverse.
//
// Hook-up: on the fighter's root or a child of it (below AI_Basic), named by the brain's
// `combatStateOverride`; `aimingPoint` is the child carrying the combat component's bullet
// spawn and direction points (`isBulletLaunchInAngle`), so the shot follows the turned weapon.
#include "engine/assets/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ai/AI_State.h"

namespace game {

class AI_Basic;

class AI_State_Combat_Crawler : public AI_State {
 public:
  engine::Ref<AI_Basic> ai;
  engine::Ref<engine::Transform> aimingPoint;

  static void Describe(engine::Fields<AI_State_Combat_Crawler>& f);
  void Awake() override;
  void Action() override;

  // Turns the weapon so that its right axis, as seen in the world, points at `worldPoint`
  // (the fighter may be mirrored).
  void AimAt(engine::Vec2 worldPoint);
};

}  // namespace game
