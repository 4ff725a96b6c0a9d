#pragma once
// The marksman's skills. A: from a hover it aims at its brain's target (the aim marker
// and the laser follow it), steadies ("Steady") on the point it last aimed at and fires a
// shot that flies through walls to the first foe ("LaunchBullet"); without a target the
// shot flies along the barrel. D: only after a hit since the last one: on "Retreat" it
// runs to the farthest retreat point under a cloak while its brain notices no one, its
// full invulnerability ending 2 s into the run. Only knock-downs and stuns break its
// skills off.
#include <optional>

#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ai/AIHooks.h"
#include "game/skills/AnimationSkill.h"
#include "game/skills/Sniper_LaserStrechToPlayer.h"

namespace engine {
class Animator;
}

namespace game {

class AnimationTakeEvent;
class SkillChecker_RetreatFarthest;

class Skill_Sniper_NEW : public AnimationSkill, public TargetLayerMemory, public AimPointSource {
 public:
  static constexpr float kRetreatInvulnerableTime = 2.0f;  // seconds
  static constexpr float kMarkerHideDelay = 0.3f;          // seconds after the marker's hit

  engine::Ref<AnimationTakeEvent> animTakeEvent;
  engine::Ref<engine::Transform> aimStart;
  engine::Ref<engine::Transform> aimExtension;
  const engine::Template* prefabSniperBullet = nullptr;
  bool isAiming = false;
  engine::Ref<engine::GameObject> effectAim;
  engine::Ref<engine::Animator> animEffectAim;
  engine::Ref<engine::GameObject> targetToAim;
  engine::Ref<SkillChecker_RetreatFarthest> skillRetreat;
  engine::LayerMask tmpLayerDetection;

  static void Describe(engine::Fields<Skill_Sniper_NEW>& f);
  void Awake() override;
  void Start() override;
  void Update() override;
  void SkillA() override;
  void SkillD() override;
  void ActionSkill(std::string_view actionName) override;
  void LaunchBullet() override;
  void SkillInterupted() override;

  // 2: the marker flashes ("Hit") and hides 0.3 s later; 1: it locks ("Destroy").
  void EffectAimSet(int state);
  // Degrees between world up and the line from aimStart to the target's body.
  float CalculateAimDirection(const engine::Transform& target) const;
  // +1 when the target stands right of this object by more than `margin`, else -1.
  int CheckTargetNextToUnit(const engine::Transform& target, float margin) const;
  void FacingDirection(float index);

  engine::LayerMask SavedTargetLayer() const override { return tmpLayerDetection; }
  std::optional<engine::Vec2> LaserAimPoint() const override;

 protected:
  void UnitBase_OnTakeHit(const Hit* hit) override;

 private:
  engine::Vec2 AimFrom() const;
  void ShowMarker(bool show);
  std::optional<engine::Vec2> lockedAim_;
};

}  // namespace game
