/*
 * Asks for a step away while the brain's target is within a box around the fighter. Awake finds
 * the brain, Start sets the layers to search, and CheckProblem passes both to a shared query
 * together with the solution's direction.
 */
#include "game/ai/SkillChecker_KeepInDistance.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/AIQueries.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterMainController.h"
#include "game/character/HitBox.h"

namespace game {

void SkillChecker_KeepInDistance::Describe(engine::Fields<SkillChecker_KeepInDistance>& f) {
  SkillChecker::Describe(f);
  f.Field("mainControll", &SkillChecker_KeepInDistance::mainControll)
      .Field("checkDistance", &SkillChecker_KeepInDistance::checkDistance);
}

void SkillChecker_KeepInDistance::Awake() {
  if (!mainControll) mainControll = GetComponentInParent<CharacterMainController>();
  ai = GetComponentInParent<AI_Basic>();
}

void SkillChecker_KeepInDistance::Start() {
  Faction faction;
  // The layers follow the fighter's faction and replace the authored ones; the authored
  // targetLayer stays only when no faction is found.
  if (ai::FactionOf(gameObject(), faction)) targetLayer = ai::OpposingLayers(faction, true);
}

bool SkillChecker_KeepInDistance::CheckProblem() {
  AI_Basic* brain = ai.Get();
  HitBox* box = checkDistance.Get();
  engine::GameObject* target = brain ? brain->target.Get() : nullptr;
  // With no box or no current target there is nothing to back away from, even if other foes are
  // close.
  if (!box || !target) return false;
  // The fighter's side of the target is judged from the brain's x, not from this object's.
  return ai::AwayFromTargetInBox(*this, *box, targetLayer, *target, brain->transform().position().x, scratch_,
                                 solution.solutionType);
}

SIDEBRAWL_COMPONENT(SkillChecker_KeepInDistance);

}  // namespace game
