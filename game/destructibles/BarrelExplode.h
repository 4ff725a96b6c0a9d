#pragma once
// A barrel that a heavy enough blow knocks flying and lights: one fuse of 1.5 s, then a
// fire blast that hits every unit around it once (barrels nearby too, which is how a
// row of them goes up in a chain) and the broken staves fly apart.
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "game/destructibles/PropFeedback.h"
#include "game/units/Hit.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

namespace game {

class HitBox;
class Shadow_Item;
class UnitBase;

class BarrelExplode : public engine::Component {
 public:
  engine::Ref<UnitBase> unitBase;  // the UnitBase on this object when left empty
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::Transform> visual;
  engine::Ref<engine::Animator> anim;  // switched off until the fuse is lit
  engine::Ref<Shadow_Item> shadow;
  engine::Ref<engine::GameObject> fuse;  // the burning fuse, shown while it is lit
  const engine::Template* fxFireExplosion = nullptr;
  const engine::Template* fxBarrelBroke = nullptr;
  float staggerResistance = 1.0f;  // a hit must give strictly more stagger to light it
  bool isActive = false;           // the fuse is lit
  engine::LayerMask explodeLayer;
  engine::Ref<HitBox> hitBoxExplosion;  // its radius is the blast's
  Hit hit;                              // the blast's hit
  engine::Vec2 originalVisualPos;
  PropShake shake;

  static constexpr float kFuseSeconds = 1.5f;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("unitBase", &BarrelExplode::unitBase)
        .Field("rb", &BarrelExplode::rb)
        .Field("visual", &BarrelExplode::visual)
        .Field("anim", &BarrelExplode::anim)
        .Field("shadow", &BarrelExplode::shadow)
        .Field("fuse", &BarrelExplode::fuse)
        .Field("fxFireExplosion", &BarrelExplode::fxFireExplosion)
        .Field("fxBarrelBroke", &BarrelExplode::fxBarrelBroke)
        .Field("staggerResistance", &BarrelExplode::staggerResistance).Range(0, engine::Limits::kCount)
        .Field("explodeLayer", &BarrelExplode::explodeLayer)
        .Field("hitBoxExplosion", &BarrelExplode::hitBoxExplosion)
        .Field("hit", &BarrelExplode::hit);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnHit(const Hit& taken);
  engine::Routine Explosion();
};

}  // namespace game
