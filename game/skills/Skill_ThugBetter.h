#pragma once
// A street thug's bat swing: skill A, on the ground only, hits what stands in front.
#include "game/skills/AnimationSkill.h"

namespace game {

class Skill_ThugBetter : public AnimationSkill {
 public:
  static void Describe(engine::Fields<Skill_ThugBetter>& f) { AnimationSkill::Describe(f); }
  void Update() override;
  void HitSkillA() override;
};

}  // namespace game
