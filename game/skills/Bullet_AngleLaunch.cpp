/*
 * Launches a shot by adding a single impulse of forceDirection times speed; the facing argument is
 * ignored.
 */
#include "game/skills/Bullet_AngleLaunch.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void Bullet_AngleLaunch::Launch(float, engine::Vec2 forceDirection) {
  InitializeLayers();
  ClearTrailOrLog();
  AddImpulse(forceDirection * speed);
}

SIDEBRAWL_COMPONENT(Bullet_AngleLaunch);

}  // namespace game
