#pragma once
// Now and then, at a timed random draw, says "jump": keeps a chasing crowd from moving
// in lockstep and hops mobs over low clutter.
#include "game/ai/ProblemChecker.h"

namespace game {

class CharacterMainController;

class ProblemChecker_RandomChanceJump : public ProblemChecker {
 public:
  engine::Ref<CharacterMainController> mainControll;
  float jumpChance = 0.2f;   // 0..1 per draw
  float timeToCheck = 2.0f;  // s between draws
  float currentTimeToCheck = 0.0f;

  static void Describe(engine::Fields<ProblemChecker_RandomChanceJump>& f);

  void Awake() override;
  void Start() override;
  bool CheckProblem() override;
};

}  // namespace game
