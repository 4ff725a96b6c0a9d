#pragma once
// Pushes the fighter's state into its animation controller: every frame the speeds,
// ground and wall contact, stick code, block, hurt and stun; on events the attack,
// charged-jump, hit and knock-down triggers. Lives on the animation child of the
// fighter, next to the Animator.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/character/FighterSelfEffects.h"

namespace engine {
class Animator;
}

namespace game {

class CharacterMainController;
struct Hit;

class AnimationTakeEvent : public engine::Component {
 public:
  engine::Ref<CharacterMainController> mainControll;
  engine::Ref<engine::Animator> anim;
  bool isAnimationMoveSetFromOutsideVelocity = false;
  HookRef<FighterSelfEffects> stunFx;  // stun stars and buff glows
  bool isKnockedDown = false;
  float lyingStillFor = 0.0f;  // seconds the knocked-down body has not moved
  bool isStun = false;
  engine::Color stunColor{1.0f, 1.0f, 0.4f, 1.0f};
  bool jumpFlag = false;
  bool isBoosterAlwaysOn = false;
  engine::Ref<engine::GameObject> audioBooster;

  static void Describe(engine::Fields<AnimationTakeEvent>& f);

  void Awake() override;
  void Start() override;
  void Update() override;

  void Move_OnJumpCharge();
  void Combat_OnStartAttack();
  void Combat_OnCombo();
  void UnitBase_OnTakeHit(const Hit& hitValue);
  void Hit_OnKnockdown(const Hit& hitValue);
  void Hit_OnDie(engine::GameObject* obj);
  void Combat_OnAim(float aimDir);
  void Combat_OnTargetFound(float aimDir);
  void Combat_OnTargetLost(float aimDir);
  void SetAimDirection(bool isAiming, float direction);
  bool CheckBoosterOn() const;

  // Facing-corrected pain intensity for "HitIntensity"; facingScale is the hub's
  // horizontal scale.
  static float FacingCorrectedIntensity(float intensity, float facingScale);

  // What the wake-up clip's "KnockdownFinish" does: free to act, the body solid again,
  // a moment of invulnerability.
  void FinishKnockdown();

  engine::Routine WaitForKnockedDown();
  engine::Routine InvulnerableFinishAfterKnockDown();

 private:
  void AttackStarted();
  void SetUnitColliderEnabled(bool enabled);
  bool waking_ = false;      // the wake-up was given and its clip has not ended the knock-down yet
  float wakingFor_ = 0.0f;
};

}  // namespace game
