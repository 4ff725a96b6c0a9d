#pragma once
// The swordsman's skills. D: an upward cross-cut that throws foes up and away. Its move
// phases slide him backward, out of reach, while he cuts.
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlocks.h"

namespace game {

class Skill_Blademaster : public AnimationSkill {
 public:
  static constexpr blocks::DashStep kBackstep{.force = -50.0f, .maxSpeed = 10.0f};

  static void Describe(engine::Fields<Skill_Blademaster>& f) { AnimationSkill::Describe(f); }
  void HitSkillD() override;
  void SkillMove() override;
};

}  // namespace game
