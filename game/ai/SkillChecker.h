#pragma once
// Base of the skill checkers: character-specific manoeuvres (backing away, retreating
// after a hit, walking to a wall, fetching a rock, hovering above the target). Every
// frame in which no skill routine runs, the brain asks each active checker in its
// `skillCheck` list; a yes has the checker's Solution run by the brain's skill routine.
// Some checkers never answer yes and work through the side effects of being asked.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "game/ai/Solution.h"

namespace game {

class SkillChecker : public engine::Component {
 public:
  bool isActive = true;
  Solution solution;
  engine::LayerMask targetLayer;

  virtual bool CheckProblem() = 0;
  // Called on every physics step of a switchTarget skill routine, to refresh the list.
  virtual void CheckSurround() {}
  virtual Solution& GetSolution() { return solution; }

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("isActive", &SkillChecker::isActive)
        .Field("solution", &SkillChecker::solution)
        .Field("targetLayer", &SkillChecker::targetLayer);
  }
};

}  // namespace game
