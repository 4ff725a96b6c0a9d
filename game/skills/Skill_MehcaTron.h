#pragma once
// The mecha-tron. A: from a hover it aims its cannon at the brain's target (the arm
// follows it), steadies ("Steady"), then fires a shell along the barrel
// ("LaunchBullet") that bursts where it ends; without a target the shell flies along the
// barrel. D: from a hover, a burst that throws foes away on every side. Its basic
// attack is a cannon fired from its hover down at the street; the barrel turns toward
// the brain's target.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/assets/Template.h"
#include "game/skills/AnimationSkill.h"

namespace game {

class AnimationTakeEvent;

class Skill_MehcaTron : public AnimationSkill {
 public:
  static constexpr float kShellDamageShare = 0.5f;  // of current damage

  engine::Ref<AnimationTakeEvent> animTakeEvent;
  engine::Ref<engine::Transform> aimStart;
  engine::Ref<engine::Transform> aimExtension;
  const engine::Template* prefabSniperBullet = nullptr;
  bool isAiming = false;
  engine::Ref<engine::GameObject> targetToAim;

  static void Describe(engine::Fields<Skill_MehcaTron>& f);
  void Awake() override;
  void Start() override;
  void Update() override;
  void SkillA() override;
  void SkillD() override;
  void HitSkillD() override;
  void ActionSkill(std::string_view actionName) override;
  void LaunchBullet() override;
  void SkillInterupted() override;

  // Degrees between world up and the line from aimStart to the target.
  float CalculateAimDirection(const engine::Transform& target) const;
  // +1 when the target stands right of this object by more than `margin`, else -1.
  int CheckTargetNextToUnit(const engine::Transform& target, float margin) const;
  void FacingDirection(float index);

 private:
  engine::Vec2 AimFrom() const;
  // Puts the basic cannon's aim point on the line from its muzzle to the target's body,
  // never behind the mecha; back where it was authored without a target.
  void AimCannon();
  std::optional<engine::Vec2> cannonAimRest_;  // local position of the aim point
  std::optional<engine::Vec2> lockedAim_;
};

}  // namespace game
