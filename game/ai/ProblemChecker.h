#pragma once
// Base of the path-problem checkers: small components, usually on a child of a fighter,
// that tell the AI brain its way is blocked and what to do about it. The brain asks
// every active checker in its `problemCheck` list once per frame (never in combat,
// never while a problem is being solved); a yes hands over GetSolution(), which the
// brain applies once per physics step for the solution's duration.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "game/ai/Solution.h"

namespace game {

class ProblemChecker : public engine::Component {
 public:
  bool isActive = true;
  Solution solution;
  engine::LayerMask problemLayer;

  // True when the problem is there now. Runs every frame it is asked.
  virtual bool CheckProblem() = 0;
  // Asked right after a true CheckProblem in the same frame.
  virtual Solution& GetSolution() { return solution; }

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("isActive", &ProblemChecker::isActive)
        .Field("solution", &ProblemChecker::solution)
        .Field("problemLayer", &ProblemChecker::problemLayer);
  }
};

}  // namespace game
