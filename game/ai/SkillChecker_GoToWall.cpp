#include "game/ai/SkillChecker_GoToWall.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/physics/Physics2D.h"
#include "game/character/HitBox.h"
#include "game/units/UnitSorters.h"

namespace game {

void SkillChecker_GoToWall::Describe(engine::Fields<SkillChecker_GoToWall>& f) {
  SkillChecker::Describe(f);
  f.Field("inWallDetector", &SkillChecker_GoToWall::inWallDetector);
}

bool SkillChecker_GoToWall::AtWall() {
  const HitBox* box = inWallDetector.Get();
  return box && engine::Physics2D::OverlapBox(scene(), transform().position(), box->size, 0.0f, targetLayer);
}

bool SkillChecker_GoToWall::CheckProblem() {
  auto& list = solution.targetSolution;
  if (AtWall()) {
    list.clear();
    return false;
  }
  if (list.size() > 1 &&
      engine::Physics2D::OverlapCircle(scene(), transform().position(), kWallSearchRadius, targetLayer))
    std::stable_sort(list.begin(), list.end(), DistanceSorter(transform().position()));
  // With no wall point left there is nowhere to go; a yes would only end the skill
  // routine at once and drop the brain's target every frame.
  return !list.empty();
}

void SkillChecker_GoToWall::CheckSurround() {
  if (AtWall()) solution.targetSolution.clear();
}

SIDEBRAWL_COMPONENT(SkillChecker_GoToWall);

}  // namespace game
