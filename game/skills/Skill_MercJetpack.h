#pragma once
// The jetpack raider's kamikaze dive (skill D). It lifts off untouchable (unit collider
// off) and picks the nearest living foe; a reticle marks it while the raider drifts
// toward it ("Move Start", re-picking if the mark dies); "Lock Target" fixes the point,
// the dive (the clip's second move phase) carries it there, the landing blasts foes up
// and away, and "Suicide" ends the raider.
#include "engine/core/Math.h"
#include "game/skills/AnimationSkill.h"

namespace engine {
class Animator;
}

namespace game {

class Skill_MercJetpack : public AnimationSkill {
 public:
  bool isSkillActive = false;
  bool isAiming = false;
  float movingAimSpeed = 4.0f;  // m/s toward the mark while aiming
  engine::Ref<engine::GameObject> targetInAim;
  engine::Vec2 lockedTargetPosition{};
  engine::LayerMask enemyLayerTarget;
  engine::Ref<engine::GameObject> fxAim;
  engine::Ref<engine::Animator> animFxAnim;
  engine::Ref<HitBox> enemyDetector;
  float diveSpeed = 22.0f;  // m/s of the dive onto the locked point

  static void Describe(engine::Fields<Skill_MercJetpack>& f);

  void Start() override;
  void Update() override;
  void SkillD() override;
  void ActionSkill(std::string_view actionName) override;
  void HitSkillD() override;
  void SkillMove2() override;
  void SkillInterupted() override;

  // The nearest living foe in the detector's circle; the raider itself when there is none.
  void GetTarget();

 private:
  void ColliderOff();
  // Collider and gravity back, the homing over, the mark hidden.
  void ColliderOn();
  void ShowAim(bool on);
};

}  // namespace game
