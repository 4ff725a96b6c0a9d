#pragma once
// The hub of every fighter. It finds the fighter's other components at creation, runs
// the per-frame controller step (ground and wall sensing, charged-jump cooldown, the
// queued action, airborne and knock-down upkeep) and is the one gateway through which
// the player input and the AI drive the fighter: Move, Jump, Deffend, JoyStickIndex and
// `actionQueue`. Every question "may this fighter do X now?" goes through
// CekStatusCanUse.
//
// Hook-up: put it on the fighter's root object next to its Rigidbody2D, colliders,
// UnitBase, Stats, CharacterBase, CharacterMovement, GroundChecker, CharacterSkill,
// CharacterCombat, Character_TakeHit and Character_Audio; author `unitCollider` and
// `groundCollider` as paths inside the template.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/character/SkillType.h"
#include "game/units/UnitHooks.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
class Animator;
}  // namespace engine

namespace game {

class Character_Audio;
class CharacterBase;
class UnitBase;
class Stats;
class CharacterMovement;
class CharacterCombat;
class CharacterSkill;
class Character_TakeHit;
class GroundChecker;
class EffectPooler;

using InputEvent = engine::Event<>;

class CharacterMainController : public engine::Component, public FighterHub {
 public:
  // Bounds of a damage number's scale (hit amount / 50).
  static constexpr float kDamageNumberMinScale = 0.5f;
  static constexpr float kDamageNumberMaxScale = 1.6f;
  // Numbers within this many seconds of the last one stack a step higher each, up to a few.
  static constexpr double kDamageNumberStackWindow = 0.15;
  static constexpr float kDamageNumberStackStep = 0.6f;
  static constexpr int kDamageNumberMaxStack = 3;
  // The action strings a control source writes into actionQueue.
  static constexpr const char* kNormalAttack = "Normal Attack";
  static constexpr const char* kSkillA = "Skill A";
  static constexpr const char* kSkillD = "Skill D";
  static constexpr const char* kSkillU = "Skill U";

  engine::Ref<Character_Audio> audioChar;
  engine::Ref<CharacterBase> charBase;
  engine::Ref<UnitBase> unitBase;
  engine::Ref<Stats> stats;
  engine::Ref<CharacterMovement> move;
  engine::Ref<CharacterCombat> combat;
  engine::Ref<CharacterSkill> skill;
  engine::Ref<Character_TakeHit> takeHit;
  engine::Ref<GroundChecker> groundCheck;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::Collider2D> mainCollider;
  engine::Ref<EffectPooler> fxPool;
  bool isSimulated = false;        // walked by the level between sections; control is ignored
  bool isJumpWithCharge = false;   // authored: jumps go through the JumpCharge animation
  int joyStickIndex = 0;           // 0 idle, ±1 horizontal, 3 up, -3 down
  bool isJumpWall = false;         // a wall jump is being prepared; blocks Move
  float jumpWallDetection = 1.0f;  // authored; the designer's probe drawing only
  bool isJumpCooldown = false;
  float jumpCooldown = 0.6f;       // seconds after a charged jump
  float currentJumpCooldown = 0.0f;
  engine::Ref<engine::Collider2D> unitCollider;    // what other units and attacks touch
  engine::Ref<engine::Collider2D> groundCollider;  // what stands on the ground
  std::string actionQueue;
  InputEvent UseSkillD;
  InputEvent UseSkillA;
  InputEvent UseSkillU;

  static void Describe(engine::Fields<CharacterMainController>& f);

  void Awake() override;
  void Start() override;
  void Update() override;

  // Control gateway.
  void Move(float direction);
  void Jump(float direction);
  void Deffend(bool index);
  void JoyStickIndex(int value) { joyStickIndex = value; }
  // The stick was released.
  void ResetJoystick();
  // Control is taken away (automatic walks): as ResetJoystick, and the block ends.
  void ResetMoveDeffendFlying();

  // Resets used by the fighter's components.
  void ResetSkillActionQueue();
  void ResetStats(bool isMove, bool actQueue);
  void ResetStats(bool gravity, bool blocking, bool attacking, bool isOpenCombo, bool triggerAttack, bool atkCounter);
  void ResetFlying();
  void ResetIsJumping();
  void ResetStickOnWall();

  // Effect requests through the scene's effect pool; see the .cpp for name-specific placement.
  void CallFx(const std::string& name, engine::Vec2 pos) override;
  void CallFx(const std::string& name, engine::Vec2 pos, float amountParameter);
  void CallFx(const std::string& name, engine::Vec2 pos, float amountParameter, engine::Color colorCode);

  // The permission table.
  bool CekStatusCanUse(SkillType skillType);

  void DelayRegist();

  // FighterHub, called by the unit core.
  void CancelActionsForStun() override;
  void EnergySkillUAdd(float attackValue, float hittedSourceValue) override;

  // Helpers for the fighter's components.
  engine::Rigidbody2D* body() const;
  // Does nothing when the fighter has no body.
  void SetGravityScale(float scale);
  // The animation controller on the fighter's animation child, if any.
  engine::Animator* animator() const;

  // "Ready": the battle has started (no game manager counts as started) and the unit lives.
  bool IsReady() const;
  // "Free": not stunned, not knocked down, not using a skill.
  bool IsFree() const;

 private:
  void SetUnitColliderLayer();
  void FollowLayerWithFeet();
  engine::GameObject* GenerateFx(const std::string& name, engine::Vec2 pos, float amountParameter,
                                 const engine::Color* colorCode);

  // Numbers of hits that land together climb one above the other instead of printing over
  // each other ("15" and "11" read as "1511").
  double lastNumberAt_ = -1.0;
  float lastNumberY_ = 0.0f;
  int numbersStacked_ = 0;
};

}  // namespace game
