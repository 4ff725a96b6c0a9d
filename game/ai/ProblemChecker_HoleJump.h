#pragma once
// Finds a hole ahead of the fighter's feet: on the ground, its box ahead finds no floor.
// The answer depends on what lies beyond: a landing in jumping reach means jump across,
// a floor below means walk into the hole, and a bottomless drop means stand still.
#include "game/ai/ProblemChecker.h"

namespace game {

class CharacterMainController;
class HitBox;

class ProblemChecker_HoleJump : public ProblemChecker {
 public:
  static constexpr float kJumpAcrossSeconds = 1.5f;
  static constexpr float kWalkInSeconds = 0.2f;
  static constexpr float kStandSeconds = 3.0f;

  engine::Ref<CharacterMainController> mainControll;  // found above when not authored
  engine::Ref<HitBox> problemChecker;                 // square, ahead of the feet

  static void Describe(engine::Fields<ProblemChecker_HoleJump>& f);

  void Awake() override;
  bool CheckProblem() override;
  Solution& GetSolution() override;
  // Landing columns probed before deciding: floor(moveSpeed * 0.5 * jumpForce / 10).
  int LandingProbeCount() const;
};

}  // namespace game
