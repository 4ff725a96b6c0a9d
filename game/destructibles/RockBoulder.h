#pragma once
// A boulder a fighter conjures and then bats at its foes: inert (it cannot be hurt) until
// 1 s after its creator initialises it, launched only by a blow from that creator, and it
// bursts on the first foe it touches or where it comes to rest, hitting every foe in
// its blast once. Killed before that, it crumbles without a blast.
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "game/units/Hit.h"
#include "game/units/UnitHooks.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Character_Audio;
class HitBox;
class Shadow_Item;
class UnitBase;

class RockBoulder : public engine::Component, public LaunchableRock {
 public:
  engine::Ref<UnitBase> unitBase;  // the UnitBase on this object when left empty
  engine::Ref<Character_Audio> charAudio;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<Shadow_Item> shadow;
  engine::LayerMask explosionLayer;  // the creator's foes, set by RockInitialize
  const engine::Template* prefabFxExplosion = nullptr;
  bool isActive = false;  // launched
  engine::Ref<engine::GameObject> creatorSource;
  engine::Ref<HitBox> areaTrigger;    // radial: touching a foe inside it sets it off
  engine::Ref<HitBox> areaExplosion;  // radial: the blast
  Hit hit;                            // handed over by the creator

  static constexpr float kInertSeconds = 1.0f;
  static constexpr float kRestSpeed = 2.0f;  // m/s on both axes: come to rest

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("unitBase", &RockBoulder::unitBase)
        .Field("charAudio", &RockBoulder::charAudio)
        .Field("rb", &RockBoulder::rb)
        .Field("shadow", &RockBoulder::shadow)
        .Field("explosionLayer", &RockBoulder::explosionLayer)
        .Field("prefabFxExplosion", &RockBoulder::prefabFxExplosion)
        .Field("areaTrigger", &RockBoulder::areaTrigger)
        .Field("areaExplosion", &RockBoulder::areaExplosion)
        .Field("hit", &RockBoulder::hit);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  void RockInitialize(const Hit& hitValue) override;
  void RockDestroy() override;
  void Explode();

 private:
  void OnHit(const Hit& taken);
  void ShowExplosion();
  bool gone_ = false;
};

}  // namespace game
