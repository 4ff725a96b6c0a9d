#pragma once
// The marksman's long aim: skill A kneels, sights and fires a shot that carries no damage.
// The rifleman hurts with his basic rounds only.
#include "game/skills/AnimationSkill.h"

namespace game {

class Skill_RifleLongShot : public AnimationSkill {
 public:
  static void Describe(engine::Fields<Skill_RifleLongShot>& f) { AnimationSkill::Describe(f); }
  // Builds the use hit and deals nothing: the long shot is a show of aim, and its clip's
  // hit window reaches nobody. Keep it so; the damage is the basic rounds'.
  void HitSkillA() override { AnimationSkill::HitSkillA(); }
};

}  // namespace game
