#pragma once
// Keeps a flying unit hovering: no gravity unless stunned or knocked down, and in combat
// it rises until its target is at least `hoverHeight` below it. Never asks for a skill
// run of its own.
#include "game/ai/SkillChecker.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class AI_Basic;
class UnitBase;

class SkillChecker_MechaTronGoAbove : public SkillChecker {
 public:
  float hoverHeight = 5.0f;  // world units above the target

  engine::Ref<AI_Basic> ai;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<UnitBase> unitBase;

  static void Describe(engine::Fields<SkillChecker_MechaTronGoAbove>& f);

  void Awake() override;
  bool CheckProblem() override;
};

}  // namespace game
