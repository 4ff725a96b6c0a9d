#pragma once
// The common base of every character's skill class. It sits on the fighter's animated
// child next to the Animator, turns CharacterSkill's three skill events into animator
// triggers, turns the skill clips' "ActionSkill" events into state changes of the unit
// (hit windows, movement phases, invulnerability, the ultimate's world pause), runs the
// open hit windows every frame, and breaks the skill off when the fighter is hit hard.
//
// Subclasses override the hooks (call the base first unless they mean to replace it):
// SkillA/SkillD/SkillU when a skill starts, HitSkillA/D/U for the hit steps (the base
// builds useHitSkillX; the subclass deals it), ActionSkill for their own action names,
// SkillMove/SkillMove2 while a movement phase runs, LaunchBullet, SkillInterupted.
//
// Hook-up: the fighter's root carries CharacterSkill and CharacterMainController; author
// skillAPoint/skillDPoint/skillUPoint as paths to HitBox children and the three hit
// templates (their `amount` multiplies the fighter's current damage).
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "game/skills/SkillBlast.h"
#include "game/character/HitBox.h"
#include "game/units/Hit.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

namespace game {

class CharacterBase;
class CharacterMainController;
class CharacterSkill;
class HitBox;
class Stats;
class UnitBase;

class AnimationSkill : public engine::Component {
 public:
  engine::Ref<CharacterSkill> skill;
  engine::Ref<engine::Animator> anim;
  engine::Ref<CharacterMainController> mainControll;
  engine::Ref<HitBox> skillAPoint;
  engine::Ref<HitBox> skillDPoint;
  engine::Ref<HitBox> skillUPoint;
  std::vector<engine::Ref<engine::GameObject>> enemiesHit;  // hit in the current window
  bool isKnockHit = false;
  bool hitSkillAActive = false;
  bool hitSkillDActive = false;
  bool hitSkillUActive = false;  // the base never opens it
  bool isSkillMove = false;
  bool isSkillMove2 = false;
  engine::LayerMask skillLayerMask;
  Hit hitSkillA;
  Hit hitSkillD;
  Hit hitSkillU;
  Hit useHitSkillA;
  Hit useHitSkillD;
  Hit useHitSkillU;
  SkillBlast skillBlast;

  // Raised when an ultimate wants the camera on its caster (true) and when it lets go
  // (false); the follow camera listens.
  static inline engine::Event<engine::GameObject*, bool> OnCameraLock;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("skillAPoint", &AnimationSkill::skillAPoint)
        .Field("skillDPoint", &AnimationSkill::skillDPoint)
        .Field("skillUPoint", &AnimationSkill::skillUPoint)
        .Field("hitSkillA", &AnimationSkill::hitSkillA)
        .Field("hitSkillD", &AnimationSkill::hitSkillD)
        .Field("hitSkillU", &AnimationSkill::hitSkillU);
  }

  void Awake() override;
  void Start() override;
  virtual void InitializeSkillHit() {}
  // Skill starts, on CharacterSkill's events.
  virtual void SkillA();
  virtual void SkillD();
  virtual void SkillU();
  // Called by the skill clips' "ActionSkill" events; unknown names do nothing.
  virtual void ActionSkill(std::string_view actionName);
  virtual void LaunchBullet() {}
  void Update() override;
  virtual void HitSkillA();
  virtual void HitSkillD();
  virtual void HitSkillU();
  virtual void SkillMove() {}
  virtual void SkillMove2() {}
  virtual void SkillInterupted();
  void OnDestroy() override;

  // 1 for the absolute directions ±3, else this object's facing.
  float HitDirectionToGive(float dir) const;
  engine::LayerMask InitializeTargetLayerMask() const;
  // For stun-start events of subclasses that want them; the base does not subscribe it.
  void TakeHit_OnStunStart(engine::Color color);

  // True while the pause menu or an ultimate holds the world still.
  static bool IsGamePaused();
  // Whether this fighter's ultimate holds the world still right now.
  bool isPausingWorld() const;

  // The fighter's parts, for the skill's own code and the building blocks
  // (game/skills/SkillBlocks.h).
  UnitBase* Unit() const;
  Stats* FighterStats() const;
  CharacterBase* Base() const;
  engine::Rigidbody2D* Body() const;
  engine::Transform* FighterTransform() const;
  engine::GameObject* Fighter() const;
  // The fighter's horizontal scale (+1 right, -1 left; costumes may scale it).
  float FacingScale() const;
  float CurrentDamage() const;
  bool IsAlive() const;
  void SetGravity(float scale);
  void StopBody();
  void SetTrigger(const char* name);
  // Builds a use hit from a template (the common part of the three hit steps and of
  // the aimed shots' hits).
  Hit BuildUseHit(const Hit& hitTemplate, bool copyHitLag) const;

 protected:
  // Pauses or resumes the world for the ultimate (the caster's animator runs unscaled).
  void PauseWorld(bool pause);
  // On the unit's OnTakeHit: breaks the skill off on a Skill-type hit, on a stun when
  // not fully invulnerable and on a knock-down. Classes with their own rule replace it.
  virtual void UnitBase_OnTakeHit(const Hit* hit);

 private:
  // While this skill holds the world still, an ultimate clip left before its "SkillUDone"
  // (cut off by a hurt, a stun, a death) ends the ultimate as its events would have.
  void WatchUltimate();

  static inline engine::Ref<AnimationSkill> pausingSkill_;
  bool ultimateEntered_ = false;  // the trigger has been taken: the ultimate's clip plays
  std::string ultimateState_;     // the state it plays in
};

}  // namespace game
