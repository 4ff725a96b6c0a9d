#pragma once
// The footman's lunge: skill A, on the ground only, a spear thrust that carries him forward
// ("ForceMove") and hits what stands in front.
#include "game/skills/AnimationSkill.h"

namespace game {

class Skill_SpearFootman : public AnimationSkill {
 public:
  static constexpr float kForceMove = 15.0f;  // impulse of the lunge, along the facing

  static void Describe(engine::Fields<Skill_SpearFootman>& f) { AnimationSkill::Describe(f); }
  void Update() override;
  void ActionSkill(std::string_view actionName) override;
  void HitSkillA() override;
};

}  // namespace game
