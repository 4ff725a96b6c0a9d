/*
 * Ends a shot by placing an explosion and then running the normal shutdown. Splash does the
 * placing and is static, so another shot class can share it. It passes on only the side's target
 * layers and the hit source, leaving the explosion's damage as authored.
 */
#include "game/skills/Bullet_HitSplash.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/skills/Explosion_HitDamage.h"

namespace game {

engine::GameObject* Bullet_HitSplash::Splash(Bullet& shot, const engine::Template* splash, engine::Transform* pivot) {
  // Without a pivot the explosion appears at the shot's own position.
  engine::Vec2 at = pivot ? pivot->position() : shot.transform().position();
  engine::GameObject* fx = SpawnEffect(splash, at);
  if (!fx) return nullptr;
  if (auto* explosion = fx->GetComponent<Explosion_HitDamage>()) {
    explosion->layermaskHit = OpponentLayers(shot.side, explosion->layermaskHit);
    explosion->explosionHit.hitSource = shot.hit.hitSource;
  }
  return fx;
}

void Bullet_HitSplash::DisableBullet() {
  // Switched off by its pool or scene, not by an end of flight: no explosion.
  if (gameObject().activeInHierarchy()) {
    Splash(*this, splashPrefabs, pivotSplashPoint.Get());
    engine::Log::Debug("TANK BULLET SPLASH");
  }
  Bullet::DisableBullet();
}

SIDEBRAWL_COMPONENT(Bullet_HitSplash);

}  // namespace game
