/*
 * Delays a shot's blast by chaining two timers: arming starts the first, which plays the animation
 * and starts the second, which spawns the explosion, deals the hit and disables the Bullet on the
 * same object.
 */
#include "game/skills/BulletActivated.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "game/character/HitBox.h"
#include "game/props/EffectPooler.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillBlast.h"

namespace game {

void BulletActivated::Start() { fxPool = EffectPooler::instance; }

void BulletActivated::OnEnable() { enemiesHitted.clear(); }

void BulletActivated::InitializeVariable(Faction side) {
  layerMask = Bullet::OpponentLayers(side, layerMask);
  enemiesHitted.clear();
  // Drops whichever timer is pending, so arming again restarts the whole sequence: with the
  // defaults 0.5 and 0.3, the blast comes about 0.8 s after the last arming.
  CancelInvoke();
  Invoke("Activated", timeToActive, [this] { Activated(); });
}

void BulletActivated::Activated() {
  if (engine::Animator* a = anim.Get()) a->SetTrigger("Destroy");
  Invoke("Blast", timeToExplode, [this] { Blast(); });
}

void BulletActivated::Blast() {
  EffectPooler* pool = fxPool ? fxPool.Get() : EffectPooler::instance;
  if (pool && prefabExplosion)
    if (engine::GameObject* fx = pool->Generate(prefabExplosion->name(), transform().position()))
      fx->transform().SetLocalScale({2.0f, 2.0f});
  if (engine::GameObject* g =
          SkillBlast().Skill(enemiesHitted, SkillDirection::forward, &transform(), hitBox.Get(), hitActive, layerMask))
    enemiesHitted.emplace_back(g);
  if (auto* bullet = GetComponent<Bullet>()) bullet->DisableBullet();
}

SIDEBRAWL_COMPONENT(BulletActivated);

}  // namespace game
