#include "game/ai/ProblemChecker_WallInFront.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider2D.h"
#include "game/ai/AIHooks.h"
#include "game/ai/AIQueries.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterMainController.h"
#include "game/character/GroundType.h"
#include "game/units/Stats.h"
#include "game/units/UnitHooks.h"

namespace game {

void ProblemChecker_WallInFront::Describe(engine::Fields<ProblemChecker_WallInFront>& f) {
  ProblemChecker::Describe(f);
  f.Field("parent", &ProblemChecker_WallInFront::parent)
      .Field("wallInFrontDistance", &ProblemChecker_WallInFront::wallInFrontDistance).Range(0, engine::Limits::kDistance);
}

void ProblemChecker_WallInFront::Awake() {
  if (!parent)
    if (auto* hub = GetComponentInParent<CharacterMainController>()) parent = &hub->transform();
}

void ProblemChecker_WallInFront::Start() {
  // Reads the parent that Awake may have filled in, so it has to run after it.
  if (engine::Transform* p = parent.Get()) mainControll = p->gameObject().GetComponent<CharacterMainController>();
}

bool ProblemChecker_WallInFront::CheckProblem() {
  if (const CharacterMainController* hub = mainControll.Get()) {
    const bool inAir = !(hub->stats && hub->stats->onGround);
    if (inAir && !hub->isJumpWithCharge) return false;
  }
  const engine::Transform* p = parent.Get();
  const float facing = p ? ai::Facing(p->gameObject()) : ai::Facing(gameObject());
  // A wall behind the way on (a closed door it turned to in a fight) is none of its
  // business: jumping at it would cling there and land facing it again, for good.
  if (const AI_Basic* brain = GetComponentInParent<AI_Basic>(); brain && brain->targetPreference)
    if (const int way = brain->targetPreference->WalkDirection(); way != 0 && (way > 0) != (facing > 0.0f))
      return false;
  engine::Physics2D::RaycastNonAlloc(scene(), transform().position(), {facing, 0.0f}, wallInFrontDistance, problemLayer,
                                     hits_);
  int walls = 0;
  for (const engine::RaycastHit2D& hit : hits_) {
    engine::GameObject& g = hit.collider->gameObject();
    if (FindHook<LaunchableRock>(&g)) {
      walls = 0;
      break;
    }
    const GroundType* gt = g.GetComponent<GroundType>();
    if (!gt || gt->type == GroundTypes::wall) ++walls;
    else walls = 0;  // a slope
  }
  return walls > 0;
}

Solution& ProblemChecker_WallInFront::GetSolution() {
  solution.solutionType = ProblemSolution::jumpForward;
  return solution;
}

SIDEBRAWL_COMPONENT(ProblemChecker_WallInFront);

}  // namespace game
