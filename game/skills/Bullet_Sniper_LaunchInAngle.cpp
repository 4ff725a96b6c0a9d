/*
 * Sends an aimed shot that only stage doors count as solid for. OnEnable resets it and schedules
 * its end; Launch then sets the masks before adding the impulse.
 */
#include "game/skills/Bullet_Sniper_LaunchInAngle.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void Bullet_Sniper_LaunchInAngle::OnEnable() {
  ClearTrailOrLog();
  isHitted = false;
  ResetMotion();
  ScheduleDisable(bulletTime > 0.0f ? bulletTime : 3.0f);
  enemyHittedPierce.clear();
}

void Bullet_Sniper_LaunchInAngle::InitializeLayers() {
  targetedLayers = OpponentLayers(side, targetedLayers, false);
}

// The flight follows forceDirection alone; direction only scales the sideways push of the hit.
void Bullet_Sniper_LaunchInAngle::Launch(float direction, engine::Vec2 forceDirection) {
  layerMaskSolid = engine::LayerMask::GetMask({"StageDoor"});
  InitializeLayers();
  ClearTrailOrLog();
  hit.force.x *= direction;
  AddImpulse(forceDirection * speed);
}

SIDEBRAWL_COMPONENT(Bullet_Sniper_LaunchInAngle);

}  // namespace game
