#pragma once
// The scrap robot's two-handed club smash: skill A, on the ground only, hits what stands in front.
#include "game/skills/AnimationSkill.h"

namespace game {

class Skill_ThugbotBetter : public AnimationSkill {
 public:
  static void Describe(engine::Fields<Skill_ThugbotBetter>& f) { AnimationSkill::Describe(f); }
  void Update() override;
  void HitSkillA() override;
};

}  // namespace game
