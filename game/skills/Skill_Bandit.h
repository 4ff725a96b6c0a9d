#pragma once
// The bandit's skill D: he plants his feet (a brace: heavy, hard to stagger, not
// invulnerable) and takes half damage for 5 s. A hit that breaks the brace ends the
// damage cut at once.
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlocks.h"

namespace game {

class Skill_Bandit : public AnimationSkill {
 public:
  static constexpr float kReduce = 0.5f;       // fraction of damage taken away
  static constexpr float kDuration = 5.0f;     // seconds
  static constexpr float kStaggerResistance = 1.0f;  // after the brace

  blocks::Brace brace;  // its tempMass and skillDActive

  static void Describe(engine::Fields<Skill_Bandit>& f) { AnimationSkill::Describe(f); }
  void Awake() override;
  void SkillD() override;
  void ActionSkill(std::string_view actionName) override;
  void SkillInterupted() override;
};

}  // namespace game
