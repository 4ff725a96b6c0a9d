#pragma once
// Notices something sitting on the fighter's head (another unit, a low ceiling) and
// steps out from under it: left if that side is open, else right, else jump.
#include <vector>

#include "game/ai/ProblemChecker.h"

namespace engine {
class Collider2D;
}

namespace game {

class HitBox;

class ProblemChecker_StuckOnHead : public ProblemChecker {
 public:
  engine::Ref<engine::GameObject> parentUnitCollider;  // the object of the fighter's own body collider
  engine::Ref<HitBox> problemChecker;                  // square, above the head
  engine::LayerMask solutionLayer;
  float solutionCheckDistance = 1.5f;  // world units probed to each side

  static void Describe(engine::Fields<ProblemChecker_StuckOnHead>& f);

  bool CheckProblem() override;
  Solution& GetSolution() override;

 private:
  std::vector<engine::Collider2D*> scratch_;
};

}  // namespace game
