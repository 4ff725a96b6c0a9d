#pragma once
// The basic attack of every fighter: a melee combo whose steps are paced by the attack
// clip's events ("Hit", "OpenCombo", "ResetCombo", "ForceForward", "HitStart"/
// "HitFinish"), or for gunners one shot (or a fan of three) per step, with snipers
// aiming first. An attack press is retried every frame while it stays queued in the
// hub's `actionQueue`; the animation bridge clears the queue once the step starts.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/units/Hit.h"
#include "game/units/UnitEnums.h"

namespace game {

class CharacterMainController;
class HitBox;

using CombatEvent = engine::Event<>;
using AimSnipeEvent = engine::Event<float>;

// What a gunner's pooled bullet must offer; the projectile component implements it.
class CombatProjectile {
 public:
  virtual ~CombatProjectile() = default;
  virtual void SetShot(Faction side, const Hit& hit) = 0;
  // Flies straight along the facing (dir = horizontal scale) or, when `direction` is
  // not zero, along it.
  virtual void Launch(float dir, engine::Vec2 direction) = 0;
  // Flies an arc that lands on `target`.
  virtual void LaunchToTarget(engine::Vec2 target) = 0;
};

class CharacterCombat : public engine::Component {
 public:
  engine::Ref<CharacterMainController> mainControll;  // the hub on this object, taken at creation
  engine::Ref<engine::Transform> atkPos;             // muzzle of gunners
  engine::Ref<HitBox> atkHitBox;
  int comboAmount = 3;
  float energyUBasicAttackValue = 12.0f;  // energy weight of a whole combo
  float basicAttackCooldown = 0.15f;      // seconds between two accepted presses
  float currentBasicAttackCooldown = 0.0f;
  bool isMelee = true;
  bool isOpenCombo = false;
  bool latestComboIsAirAtk = false;
  std::vector<engine::Ref<engine::GameObject>> enemyTargets;

  bool isGunner = false;
  std::string bulletName;
  float bulletIntensity = 1.0f;
  engine::Vec2 gunnerShotFeedBackForce{2.0f, 0.0f};
  bool isBulletNeedTargetVector = false;
  bool isSpreadBullets = false;
  bool isBulletLaunchInAngle = false;
  engine::Ref<engine::Transform> bulletSpawnPoint;
  engine::Ref<engine::Transform> bulletDirection;

  engine::Ref<engine::GameObject> targetInAim;
  float aimingBaseDuration = 2.0f;  // seconds
  float currentAimingDuration = 2.0f;
  std::vector<engine::Ref<engine::Transform>> spreads;
  bool flagAimDone = false;
  float angleAiming = 0.0f;  // degrees from the fighter's up direction
  engine::Ref<engine::Transform> aimDirectionObj;
  engine::Vec2 lastAimDirection;

  CombatEvent OnStartAttack;
  CombatEvent OnCombo;
  AimSnipeEvent OnTargetFound;
  AimSnipeEvent OnTargetLost;
  AimSnipeEvent OnAim;

  std::vector<engine::Ref<engine::GameObject>> enemiesHit;
  bool isHitLongFrame = false;
  Hit hitSlam;
  std::vector<float> hitLaghMultiplierValue;
  engine::LayerMask targetChainLerpLayer;
  std::vector<engine::Vec2> chainLerpSizeDetection{{6.0f, 2.5f}, {3.5f, 2.5f}};
  engine::LayerMask lerpMaskObstacleDetection;
  float closestDistance = 1.0f;  // world units short of the target a dash stops
  engine::Ref<engine::GameObject> lockedTarget;
  bool flagCancel = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Runs every frame while "Normal Attack" is queued.
  void AtkButton_OnAttack();
  void HitAttack(bool isKnockHit);
  void LaunchBullet(bool isKnockHit);
  void Lerp();
  void CharacterLerp(float duration, engine::Transform* lerpTarget, float closest);
  void ForceDown();
  void OpenCombo(bool index) { isOpenCombo = index; }
  void SlamAttack(bool isTrue);
  void HitLongFrameInitialize(bool isStart);
  void HitLongFrame(bool isKnockdownHit);
  void TargetFound(engine::GameObject* target);
  void TargetLost();
  void AimingTarget();

  bool AnyTargetInHitBox();
  // -1 when the attacker stands right of the enemy, +1 otherwise: pushes point away.
  float EnemyXPosition(const engine::GameObject* enemy) const;
  float HitDirectionToGive(float dir) const;
  float PlayerFacingConvertToFloat() const;

  // The hit a melee step k gives `target`, before it is applied.
  Hit BuildComboHit(const engine::GameObject* target, bool isKnockHit) const;

  // The combo's flags (`isAttacking`, `isAction`) belong to the attack clip, whose events
  // keep coming while a step plays. A step cut off without "ResetCombo" (a skill's clip
  // took over the animator, an "Attack" trigger found no attack state) would hold them
  // for good, and with them a fighter that may not walk, jump or block. A combo that
  // outlasts the skill that cut it, or hears no event of its clip for this long, is over.
  static constexpr float kComboSilenceLimit = 1.0f;  // seconds; the longest gap in a clip is 0.4
  void ComboEventSeen() { comboSilence_ = 0.0f; }
  // Ends the combo as its clip's "ResetCombo" does.
  void EndCombo();

  static void Describe(engine::Fields<CharacterCombat>& f);

 private:
  engine::Routine Lerping(float duration, engine::Ref<engine::Transform> target, float closest);
  engine::Routine LongFrameSafety();
  // Hit, knocked down, stunned or in a skill: a dash stops.
  bool DashInterrupted() const;
  engine::GameObject* CheckClosestEnemy(engine::Vec2 boxSize) const;
  bool CheckRayPass(const engine::GameObject* target) const;
  bool LandingBlocked(const engine::GameObject* target) const;
  void ApplyAreaHit(const Hit& hit);
  float Facing() const;
  void ShootOne(const Hit& hit, engine::Vec2 from, engine::Vec2 towards, int mode);

  void WatchCombo();

  float comboSilence_ = 0.0f;
  bool comboUnderSkill_ = false;
  engine::RoutineHandle dashRoutine_;
  engine::RoutineHandle safetyRoutine_;
};

}  // namespace game
