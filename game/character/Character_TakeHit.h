#pragma once
// A fighter's reaction to the hits its unit core accepted, and to its death: the damage
// number, the hurt sound, stagger (the combo is broken off and the fighter recovers for
// staggerGive - staggerResistance seconds), knock-down, the push, and at death the spin,
// leaving the registry and removing the body 3 s later.
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/units/Hit.h"
#include "game/units/UnitHooks.h"

namespace game {

class CharacterMainController;
class UnitBase;

using TakeHitEvent = engine::Event<const Hit&>;
using TakeHitObjectEvent = engine::Event<engine::GameObject*>;

class Character_TakeHit : public engine::Component, public StaggerReceiver {
 public:
  static constexpr float kRemoveDelay = 3.0f;  // seconds from death to removal
  // The death spin's bounds: rise in metres, sideways speed in m/s, spin in degrees/s.
  static constexpr float kTumbleRise = 2.5f;
  static constexpr float kTumbleDrift = 6.0f;
  static constexpr float kTumbleSpin = 540.0f;

  engine::Ref<CharacterMainController> mainControll;  // the hub on this object when left empty
  engine::Ref<UnitBase> unitBase;                     // the unit on this object when left empty
  const engine::Template* fxJunkDestroy = nullptr;    // set: the body bursts into pooled pieces
  bool isNotRollingInDeath = false;
  bool isNotExplosionPhysics = false;
  float staggerResistance = 0.0f;
  bool isStaggerSkillHitResist = false;
  bool isStaggerKnockdownNormalResist = false;
  bool isStaggerKnockdownSkillResist = false;
  int knockdownHitTreshold = 3;  // authored; the reaction rules do not read it
  int knockdownHitCount = 0;     // staggers since the fighter last started a combo
  float timeToRecovery = 0.0f;   // seconds of hit recovery left

  TakeHitEvent OnHit;
  TakeHitEvent OnKnockdown;
  TakeHitObjectEvent OnDie;

  void Awake() override;
  void Start() override;
  void Update() override;

  void UnitBase_OnTakeHit(const Hit& hitValue, engine::GameObject* obj);
  void UnitBase_OnDie(engine::GameObject* unit, engine::Vec2 force);

  bool CheckStaggerPass(const Hit& hit) const;
  bool CheckKnockResistance(const Hit& hit) const;

  // The data's figure, as the fighter's own: a stagger armour that is up keeps its own.
  void SetStaggerResistance(float value) override;

  static void Describe(engine::Fields<Character_TakeHit>& f);

 private:
  void ApplyStagger(const Hit& hit);
  void ApplyKnockdown(const Hit& hit);
  // Everything a stagger or knock-down breaks off.
  void BreakOffActions();
  void Torque(engine::Vec2 force);
  void DeadBodyUpkeep();
};

}  // namespace game
