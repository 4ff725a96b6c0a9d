#pragma once
// Aims a mortar's shots: while it attacks, its combat component aims at the brain's
// target. Never asks for a skill run of its own.
#include "game/ai/SkillChecker.h"

namespace game {

class AI_Basic;
class CharacterMainController;

class SkillChecker_Mortar_Combat : public SkillChecker {
 public:
  engine::Ref<CharacterMainController> mainControll;
  engine::Ref<AI_Basic> ai;

  static void Describe(engine::Fields<SkillChecker_Mortar_Combat>& f);

  void Awake() override;
  bool CheckProblem() override;
};

}  // namespace game
