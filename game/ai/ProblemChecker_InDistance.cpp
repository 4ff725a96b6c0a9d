/*
 * Asks for a retreat while the brain's target is inside the checkDistance box. Awake finds the
 * controller and the brain on the parents, Start derives the layers from the faction, and
 * CheckProblem lets a shared query fill in the direction that the inherited GetSolution hands out.
 */
#include "game/ai/ProblemChecker_InDistance.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/AIQueries.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterMainController.h"
#include "game/character/HitBox.h"

namespace game {

void ProblemChecker_InDistance::Describe(engine::Fields<ProblemChecker_InDistance>& f) {
  ProblemChecker::Describe(f);
  f.Field("mainControll", &ProblemChecker_InDistance::mainControll)
      .Field("checkDistance", &ProblemChecker_InDistance::checkDistance);
}

void ProblemChecker_InDistance::Awake() {
  if (!mainControll) mainControll = GetComponentInParent<CharacterMainController>();
  ai = GetComponentInParent<AI_Basic>();
}

void ProblemChecker_InDistance::Start() {
  Faction faction;
  // Replaces the authored mask; when no faction is found, the authored one stays in use.
  if (ai::FactionOf(gameObject(), faction)) problemLayer = ai::OpposingLayers(faction, true);
}

bool ProblemChecker_InDistance::CheckProblem() {
  AI_Basic* brain = ai.Get();
  HitBox* box = checkDistance.Get();
  engine::GameObject* target = brain ? brain->target.Get() : nullptr;
  if (!box || !target) return false;
  // Measures from the brain's x, not this object's, which may sit off to one side of the fighter.
  return ai::AwayFromTargetInBox(*this, *box, problemLayer, *target, brain->transform().position().x, scratch_,
                                 solution.solutionType);
}

SIDEBRAWL_COMPONENT(ProblemChecker_InDistance);

}  // namespace game
