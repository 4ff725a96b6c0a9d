#pragma once
// The old sniper's skills. A: needs a foe within skill A's radius; it aims at the foe
// for `aimingTimeAmount` s (the aim circle and the laser follow it), steadies for
// `steadyTimeAmount` s on the last point (the circle locks, the sniper no longer turns),
// then fires a shot that flies through walls at that point. A knock-down or a stun
// cancels the aim and no shot is fired. D: a cloak of full invulnerability for
// `cloakInvulnerableTimeAmount` s; pressed while aiming or busy it waits for the sniper
// to be free.
#include <optional>

#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/skills/AnimationSkill.h"
#include "game/skills/Sniper_LaserStrechToPlayer.h"

namespace game {

class Skill_Sniper : public AnimationSkill, public AimPointSource {
 public:
  static constexpr float kCircleHideDelay = 0.3f;  // seconds after the shot

  engine::LayerMask targetLayer;
  engine::Ref<engine::GameObject> targetSnipe;
  const engine::Template* fxAimTarget = nullptr;
  engine::Ref<engine::GameObject> fxAiming;
  engine::Vec2 lastAimDirection{};
  const engine::Template* bulletSnipe = nullptr;
  Hit snipeHit;
  float aimingTimeAmount = 1.2f;
  float aimingTimeLeft = 0.0f;
  float steadyTimeAmount = 0.5f;
  float steadyTimeLeft = 0.0f;
  bool isAim = false;
  bool isSteady = false;
  bool isSkillACanceled = false;
  engine::Vec2 scaleFlipFacing{1.0f, 1.0f};
  bool isCloak = false;
  bool isCloakInQueue = false;
  float cloakInvulnerableTimeAmount = 3.0f;
  float currentCloakInvulnerableTimeLeft = 0.0f;

  static void Describe(engine::Fields<Skill_Sniper>& f);
  void Start() override;
  void Update() override;
  void SkillA() override;
  void SkillD() override;
  void ActionSkill(std::string_view actionName) override;
  void LaunchBullet() override;
  void DisableAimCircleTarget();

  std::optional<engine::Vec2> LaserAimPoint() const override;
  // Where a shot at `target` is aimed: the middle of its body.
  static engine::Vec2 AimPointOf(const engine::GameObject& target);

 private:
  void RequirementSkillA();
  void CancelCheck();
  void AimingPhase(float dt);
  void SteadyPhase(float dt);
  void CloakStep(float dt);
  void CloakStart();
  void CloakEnd();
  void CancelAim();
  void OnDied();
  void SetAim(bool aiming, float direction);
  bool KnockedDown() const;
  bool Stunned() const;
  float AngleFromMuzzle(engine::Vec2 point) const;
  engine::Routine HideCircleLater(engine::Ref<engine::GameObject> circle);
};

}  // namespace game
