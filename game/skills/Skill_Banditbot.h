#pragma once
// The bandit robot's skill D: it locks its joints (a brace: heavy, hard to stagger, not
// invulnerable) until the clip ends or a hit breaks it.
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlocks.h"

namespace game {

class Skill_Banditbot : public AnimationSkill {
 public:
  static constexpr float kStaggerResistance = 1.0f;  // after the brace

  blocks::Brace brace;  // its tempMass and skillDActive

  static void Describe(engine::Fields<Skill_Banditbot>& f) { AnimationSkill::Describe(f); }
  void Awake() override;
  void SkillD() override;
  void ActionSkill(std::string_view actionName) override;
  void SkillInterupted() override;
};

}  // namespace game
