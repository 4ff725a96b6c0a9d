#include "game/ai/SkillChecker_RockLaunch.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/AIQueries.h"
#include "game/character/HitBox.h"
#include "game/units/UnitSorters.h"
#include "game/units/UnitHooks.h"

namespace game {

void SkillChecker_RockLaunch::Describe(engine::Fields<SkillChecker_RockLaunch>& f) {
  SkillChecker::Describe(f);
  f.Field("rockDetector", &SkillChecker_RockLaunch::rockDetector);
}

bool SkillChecker_RockLaunch::CheckProblem() {
  const HitBox* area = rockDetector.Get();
  auto& list = solution.targetSolution;
  if (area) {
    engine::Physics2D::OverlapCircleNonAlloc(scene(), transform().position(), area->radius, targetLayer, scratch_);
    for (engine::Collider2D* c : scratch_) {
      engine::GameObject* rock = &c->gameObject();
      if (!FindHook<LaunchableRock>(rock)) continue;
      // A rock seen again is the same errand, not a second one.
      if (std::find(list.begin(), list.end(), engine::Ref<engine::GameObject>(rock)) == list.end()) list.push_back(rock);
    }
  }
  if (list.empty()) return false;
  std::stable_sort(list.begin(), list.end(), DistanceSorter(transform().position()));
  return true;
}

void SkillChecker_RockLaunch::CheckSurround() {
  const HitBox* area = rockDetector.Get();
  // Without a detector the reach is 0, so only a rock exactly at this position would stay listed.
  const float reach = area ? area->radius : 0.0f;
  const engine::Vec2 here = transform().position();
  auto& list = solution.targetSolution;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const engine::Ref<engine::GameObject>& r) {
                              const engine::GameObject* g = r.Get();
                              // The null test comes first, so a destroyed rock is dropped before
                              // its position is read.
                              return !g || engine::Vec2::Distance(g->transform().position(), here) > reach;
                            }),
             list.end());
}

SIDEBRAWL_COMPONENT(SkillChecker_RockLaunch);

}  // namespace game
