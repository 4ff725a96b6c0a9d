#pragma once
// Sees a wall within reach ahead and jumps forward over it. Slopes and rolling
// boulders are not walls: a slope after the walls, or a boulder in front, cancels it.
#include <vector>

#include "engine/physics/Physics2D.h"
#include "game/ai/ProblemChecker.h"

namespace game {

class CharacterMainController;

class ProblemChecker_WallInFront : public ProblemChecker {
 public:
  engine::Ref<engine::Transform> parent;  // the fighter's root; found above when not authored
  float wallInFrontDistance = 1.0f;       // world units
  engine::Ref<CharacterMainController> mainControll;

  static void Describe(engine::Fields<ProblemChecker_WallInFront>& f);

  void Awake() override;
  void Start() override;
  bool CheckProblem() override;
  Solution& GetSolution() override;

 private:
  std::vector<engine::RaycastHit2D> hits_;
};

}  // namespace game
