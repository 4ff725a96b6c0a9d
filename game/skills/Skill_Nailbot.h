#pragma once
// The nail-gun robot keeps its distance: its skill's move phase is a hop backward.
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlocks.h"

namespace game {

class Skill_Nailbot : public AnimationSkill {
 public:
  static constexpr blocks::DashStep kBackstep{-50.0f, false, false, 10.0f};  // every frame, at most 10 m/s

  static void Describe(engine::Fields<Skill_Nailbot>& f) { AnimationSkill::Describe(f); }
  void SkillMove() override { kBackstep.Move(*this); }
};

}  // namespace game
