#pragma once
// The flying hero's skills. A: a hovering flying punch; the knock-down blow lands half as
// hard again. D: a hovering forward strike. U: a dive that bursts up and away around
// him; it needs ground below, and he is brought down onto it. His move phases are fast
// horizontal flights the way he faces.
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlocks.h"

namespace game {

class Skill_FlyingSuperhero : public AnimationSkill {
 public:
  static constexpr blocks::KnockHit kKnockHit{.damageScale = 1.5f};
  static constexpr blocks::DashStep kFlight{.force = 70.0f, .byFacingFlag = true, .maxSpeed = 20.0f};

  float skillDStunDuration = 0.0f;  // seconds; authored, not read
  blocks::GroundSnap groundSnap;

  static void Describe(engine::Fields<Skill_FlyingSuperhero>& f);
  void Update() override;
  void SkillA() override;
  void SkillD() override;
  void SkillU() override;
  void ActionSkill(std::string_view actionName) override;
  void HitSkillA() override;
  void HitSkillD() override;
  void HitSkillU() override;
  void SkillMove() override;
};

}  // namespace game
