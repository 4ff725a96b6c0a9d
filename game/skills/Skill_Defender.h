#pragma once
// The riot defender's skill D: he sets his shield (a brace: heavy, hard to stagger, not
// invulnerable) until the clip ends or a hit breaks it; then his own stagger resistance
// comes back.
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlocks.h"

namespace game {

class Skill_Defender : public AnimationSkill {
 public:
  float defaultStaggerResistance = 0.0f;  // read before the first frame
  blocks::Brace brace;                    // its tempMass and skillDActive

  static void Describe(engine::Fields<Skill_Defender>& f) { AnimationSkill::Describe(f); }
  void Awake() override;
  void Start() override;
  void SkillD() override;
  void ActionSkill(std::string_view actionName) override;
  void SkillInterupted() override;
};

}  // namespace game
