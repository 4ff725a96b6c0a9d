#pragma once
// The brute villain's skills. A: a hovering haymaker whose last blow knocks down. D: a
// hovering shockwave to both sides. U: a ground-pound that throws everyone in reach up
// and away; it needs ground below, and a caster in the air is brought down onto it.
#include "engine/core/Math.h"
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlocks.h"

namespace game {

class Skill_IncredibleVillain : public AnimationSkill {
 public:
  float skillDStunDuration = 0.0f;  // seconds; authored, not read
  engine::Color skillDStunColor;    // authored, not read
  blocks::GroundSnap groundSnap;

  static void Describe(engine::Fields<Skill_IncredibleVillain>& f);
  void Update() override;
  void SkillA() override;
  void SkillD() override;
  void SkillU() override;
  void ActionSkill(std::string_view actionName) override;
  void HitSkillA() override;
  void HitSkillD() override;
  void HitSkillU() override;
};

}  // namespace game
