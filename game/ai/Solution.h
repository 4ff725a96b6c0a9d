#pragma once
// The answer a path-problem or skill checker hands the AI brain: what to do and for
// how long. Authored on the checker and overwritten in place by checkers that choose
// their answer at run time.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"

namespace game {

enum class ProblemSolution { moveLeft = 0, moveRight = 1, jump = 2, jumpForward = 3, stop = 4, switchTarget = 5, gotToPos = 6 };

struct Solution {
  ProblemSolution solutionType = ProblemSolution::stop;
  float duration = 0.0f;  // seconds the brain applies the solution
  // Candidate targets of a switchTarget solution, chased first to last.
  std::vector<engine::Ref<engine::GameObject>> targetSolution;
  // While a skill solution runs the brain zeroes agressiveness, defensiveness,
  // skillTendency and the chase radius for the ones set here.
  bool ignoreAttack = false;
  bool ignoreDefend = false;
  bool ignoreSkill = false;
  bool ignoreChase = false;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("solutionType", &Solution::solutionType)
        .Field("duration", &Solution::duration).Range(0, engine::Limits::kDuration)
        .Field("targetSolution", &Solution::targetSolution)
        .Field("ignoreAttack", &Solution::ignoreAttack)
        .Field("ignoreDefend", &Solution::ignoreDefend)
        .Field("ignoreSkill", &Solution::ignoreSkill)
        .Field("ignoreChase", &Solution::ignoreChase);
  }
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::ProblemSolution, "moveLeft", "moveRight", "jump", "jumpForward", "stop", "switchTarget",
                     "gotToPos");
