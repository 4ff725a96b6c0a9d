#pragma once
// Notices a chasing or fleeing fighter that has not moved sideways for a while (caught
// on a ledge, wedged against another unit) and hands the brain its authored way out,
// optionally clearing flags a cut-off animation may have left set.
#include "game/ai/ProblemChecker.h"

namespace game {

class AI_Basic;
class CharacterMainController;

class ProblemChecker_Stuck : public ProblemChecker {
 public:
  static constexpr float kStillSpeed = 0.01f;  // m/s: slower than this counts as standing

  engine::Ref<CharacterMainController> mainControll;
  engine::Ref<AI_Basic> ai;
  float stuckTresholdDuration = 1.0f;  // s of standing still before it counts
  float currentStuckTreshold = 0.0f;
  bool resetStats = false;

  static void Describe(engine::Fields<ProblemChecker_Stuck>& f);

  void Awake() override;
  bool CheckProblem() override;
};

}  // namespace game
