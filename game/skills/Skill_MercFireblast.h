#pragma once
// The flame mercenary's skills. A (only with both feet on the ground): a gout of fire
// whose last burst knocks down.
#include "game/skills/AnimationSkill.h"

namespace game {

class Skill_MercFireblast : public AnimationSkill {
 public:
  static void Describe(engine::Fields<Skill_MercFireblast>& f) { AnimationSkill::Describe(f); }
  void Update() override;
  void HitSkillA() override;
};

}  // namespace game
