#pragma once
// Turns a shot into a delayed blast: `timeToActive` s after arming it plays its
// "Destroy" animation, `timeToExplode` s later it bursts and hits one unit in its box
// (the first not hit yet), then the shot ends.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "game/character/HitBox.h"
#include "game/units/Hit.h"
#include "game/units/UnitEnums.h"

namespace engine {
class Animator;
class Template;
}  // namespace engine

namespace game {

class EffectPooler;
class HitBox;

class BulletActivated : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  float timeToActive = 0.5f;   // seconds
  float timeToExplode = 0.3f;  // seconds
  const engine::Template* prefabExplosion = nullptr;
  engine::Ref<HitBox> hitBox;
  Hit hitActive;
  engine::Ref<EffectPooler> fxPool;
  engine::LayerMask layerMask;
  std::vector<engine::Ref<engine::GameObject>> enemiesHitted;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("anim", &BulletActivated::anim)
        .Field("timeToActive", &BulletActivated::timeToActive).Range(0, engine::Limits::kDuration)
        .Field("timeToExplode", &BulletActivated::timeToExplode).Range(0, engine::Limits::kDuration)
        .Field("prefabExplosion", &BulletActivated::prefabExplosion)
        .Field("hitBox", &BulletActivated::hitBox)
        .Field("hitActive", &BulletActivated::hitActive);
  }

  void Start() override;
  void OnEnable() override;
  // A shot that ended early takes its pending blast with it.
  void OnDisable() override { CancelInvoke(); }
  void InitializeVariable(Faction side);
  void Activated();

 private:
  void Blast();
};

}  // namespace game
