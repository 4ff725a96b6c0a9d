#pragma once
// Sees something ahead to climb and hands over the authored climb, at most once every
// 3 seconds so a fighter at a wall does not jump on every frame.
#include "engine/core/Routine.h"
#include "game/ai/ProblemChecker.h"

namespace game {

class ProblemChecker_WallToClimb : public ProblemChecker {
 public:
  static constexpr float kResetSeconds = 3.0f;

  engine::Ref<engine::Transform> parent;  // the fighter's root; found above when not authored
  float raycastLeght = 1.0f;              // world units
  bool isJumped = false;

  static void Describe(engine::Fields<ProblemChecker_WallToClimb>& f);

  void Awake() override;
  bool CheckProblem() override;

 private:
  engine::Routine ResetJumped();
};

}  // namespace game
