#pragma once
// The damage of a pooled explosion: for `explosionDuration` seconds after each
// switch-on, every unit that enters its circle is hit once, pushed away from the
// centre (radial) or along the explosion's facing (forward). The hit is the
// template's own; splash shots only set the side and the source.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "game/skills/SkillDirection.h"
#include "game/character/HitBox.h"
#include "game/units/Hit.h"

namespace game {

class HitBox;

class Explosion_HitDamage : public engine::Component {
 public:
  HitForceType forceType = HitForceType::radial;
  engine::Ref<HitBox> explosionHitBox;  // the HitBox on this object when left empty
  engine::LayerMask layermaskHit;
  Hit explosionHit;
  float explosionDuration = 0.2f;  // seconds
  float explosionTimeLeft = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> enemiesHitted;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("forceType", &Explosion_HitDamage::forceType)
        .Field("explosionHitBox", &Explosion_HitDamage::explosionHitBox)
        .Field("layermaskHit", &Explosion_HitDamage::layermaskHit)
        .Field("explosionHit", &Explosion_HitDamage::explosionHit)
        .Field("explosionDuration", &Explosion_HitDamage::explosionDuration).Range(0, engine::Limits::kDuration);
  }

  void Awake() override;
  // Arms it: every switch-on by the pool is a new explosion.
  void OnEnable() override;
  void Update() override;
  void Explode();
};

}  // namespace game
