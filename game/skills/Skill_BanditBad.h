#pragma once
// A street thug's skills. D: a forward lunge that hits what is in front.
#include "game/skills/AnimationSkill.h"

namespace game {

class Skill_BanditBad : public AnimationSkill {
 public:
  static void Describe(engine::Fields<Skill_BanditBad>& f) { AnimationSkill::Describe(f); }
  void HitSkillD() override;
};

}  // namespace game
