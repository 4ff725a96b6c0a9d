#pragma once
// The bandit chief's skills. D: a heavy forward body slam.
#include "game/skills/AnimationSkill.h"

namespace game {

class Skill_BanditBigBad : public AnimationSkill {
 public:
  static void Describe(engine::Fields<Skill_BanditBigBad>& f) { AnimationSkill::Describe(f); }
  void HitSkillD() override;
};

}  // namespace game
