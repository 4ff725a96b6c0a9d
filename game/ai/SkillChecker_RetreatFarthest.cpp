/*
 * Runs a retreat that a skill orders from outside. Retreat picks a point, puts it in the
 * solution's target list and raises isRetreat; CheckProblem reports that flag, and CheckSurround
 * watches the distance to the point. Arrival, a vanished point and running out of time all end in
 * EndRetreat, which undoes the retreat's state in one place.
 */
#include "game/ai/SkillChecker_RetreatFarthest.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/AIHooks.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterMainController.h"
#include "game/character/HitBox.h"
#include "game/units/UnitSorters.h"

namespace game {

void SkillChecker_RetreatFarthest::Describe(engine::Fields<SkillChecker_RetreatFarthest>& f) {
  SkillChecker::Describe(f);
  f.Field("mainControll", &SkillChecker_RetreatFarthest::mainControll)
      .Field("radiusChekPlatformToRetreat", &SkillChecker_RetreatFarthest::radiusChekPlatformToRetreat);
}

void SkillChecker_RetreatFarthest::Awake() {
  if (!mainControll) mainControll = GetComponentInParent<CharacterMainController>();
}

void SkillChecker_RetreatFarthest::Retreat() {
  const HitBox* area = radiusChekPlatformToRetreat.Get();
  const CharacterMainController* hub = mainControll.Get();
  // Lowered first, so an early return below leaves no retreat running.
  isRetreat = false;
  if (!area || !hub) return;
  engine::Physics2D::OverlapCircleNonAlloc(scene(), transform().position(), area->radius, targetLayer, scratch_);
  std::vector<engine::GameObject*> points;
  // The position is local to the point's parent and the limit is strict: x = 12.5 qualifies, x =
  // 12 does not.
  for (engine::Collider2D* c : scratch_)
    if (c->transform().localPosition().x > kMinLocalX) points.push_back(&c->gameObject());
  if (points.empty()) return;
  // The search circle is centred on this object, but distance is ranked from the hub. Farthest
  // comes first, and equal distances keep the order of the query.
  std::stable_sort(points.begin(), points.end(), DistanceSorterDescanding(hub->transform().position()));
  solution.targetSolution.push_back(points.front());
  isRetreat = true;
}

// Stays yes on each ask until EndRetreat lowers the flag.
bool SkillChecker_RetreatFarthest::CheckProblem() { return isRetreat; }

void SkillChecker_RetreatFarthest::CheckSurround() {
  if (!isRetreat) return;
  const CharacterMainController* hub = mainControll.Get();
  auto& list = solution.targetSolution;
  if (!hub || list.empty()) return;
  const engine::GameObject* point = list.front().Get();
  if (!point) {
    EndRetreat();  // the point went away with its section
    return;
  }
  // Straight-line distance with height included, and strictly less: 3 across and 4 up makes
  // exactly 5, which is not yet an arrival.
  if (engine::Vec2::Distance(hub->transform().position(), point->transform().position()) < kArrivalDistance)
    EndRetreat();
}

void SkillChecker_RetreatFarthest::SkillRunningOutOfTime() { EndRetreat(); }

void SkillChecker_RetreatFarthest::EndRetreat() {
  // List and flag are reset before the hub test, so the retreat ends even when the hub is gone.
  solution.targetSolution.clear();
  isRetreat = false;
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  engine::GameObject& root = hub->gameObject();
  if (AI_Basic* brain = root.GetComponent<AI_Basic>()) {
    // Only the first memory found under the root is used; without one, the brain keeps its present
    // layers.
    for (TargetLayerMemory* memory : root.GetComponentsInChildren<TargetLayerMemory>()) {
      engine::Log::Info("COBA CEK TEMP LAYER CHASE");
      brain->targetDetectionLayer = memory->SavedTargetLayer();
      break;
    }
  }
  // Outside the brain test, so cloaks drop on a fighter without a brain too.
  for (CloakControl* cloak : root.GetComponentsInChildren<CloakControl>()) cloak->SetCloaking(false);
}

SIDEBRAWL_COMPONENT(SkillChecker_RetreatFarthest);

}  // namespace game
