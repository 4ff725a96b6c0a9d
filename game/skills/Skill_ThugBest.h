#pragma once
// The top thug's charging haymaker: skill A, on the ground only, steps in while it swings
// and its last blow knocks down.
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlocks.h"

namespace game {

class Skill_ThugBest : public AnimationSkill {
 public:
  static constexpr blocks::DashStep kDash{1000.0f, true, false, 4.0f};  // force x frame time, at most 4.0 m/s

  static void Describe(engine::Fields<Skill_ThugBest>& f) { AnimationSkill::Describe(f); }
  void Update() override;
  void HitSkillA() override;
  void SkillMove() override { kDash.Move(*this); }
};

}  // namespace game
