#pragma once
// The mercenary's burning dash cut: skill A, on the ground only, dashes through the foe
// while the blade cuts, the last cut knocking down.
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlocks.h"

namespace game {

class Skill_MercFiresword : public AnimationSkill {
 public:
  static constexpr blocks::DashStep kDash{10000.0f, true, false, 8.0f};  // force x frame time, at most 8.0 m/s

  static void Describe(engine::Fields<Skill_MercFiresword>& f) { AnimationSkill::Describe(f); }
  void Update() override;
  void HitSkillA() override;
  void SkillMove() override { kDash.Move(*this); }
};

}  // namespace game
