#pragma once
// The sentinel's shield bash: skill A hits what stands in front.
#include "game/skills/AnimationSkill.h"

namespace game {

class Skill_Sentinel : public AnimationSkill {
 public:
  static void Describe(engine::Fields<Skill_Sentinel>& f) { AnimationSkill::Describe(f); }
  void HitSkillA() override;
};

}  // namespace game
