/*
 * Turns a hit into one retreat step away from its source. The hit event stores the direction and
 * raises onHit, the next CheckProblem answers yes once, and a timed routine then lowers onHit so
 * that a new hit can count.
 */
#include "game/ai/SkillChecker_OnHitRetreat.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "game/character/CharacterMainController.h"
#include "game/units/Hit.h"
#include "game/units/UnitBase.h"

namespace game {

void SkillChecker_OnHitRetreat::Describe(engine::Fields<SkillChecker_OnHitRetreat>& f) {
  SkillChecker::Describe(f);
  f.Field("mainControll", &SkillChecker_OnHitRetreat::mainControll);
}

void SkillChecker_OnHitRetreat::Awake() {
  if (!mainControll) mainControll = GetComponentInParent<CharacterMainController>();
}

void SkillChecker_OnHitRetreat::Start() {
  UnitBase* unit = GetComponentInParent<UnitBase>();
  if (unit) Listen(unit->OnTakeHit, [this](const Hit* hit, engine::GameObject*) { OnTakeHit(hit); });
}

void SkillChecker_OnHitRetreat::OnTakeHit(const Hit* hit) {
  // While onHit is up, further hits change nothing, so the direction of the first one stands.
  if (onHit || !hit) return;
  onHit = true;
  answered_ = false;
  const engine::GameObject* source = hit->hitSource.Get();
  const CharacterMainController* hub = mainControll.Get();
  const float ownX = hub ? hub->transform().position().x : transform().position().x;
  // A hit without a source, or one from exactly the same x, counts as coming from the left and
  // sends the fighter right.
  const bool fromRight = source && source->transform().position().x > ownX;
  solution.solutionType = fromRight ? ProblemSolution::moveLeft : ProblemSolution::moveRight;
}

bool SkillChecker_OnHitRetreat::CheckProblem() {
  if (!onHit || answered_) return false;
  // Without this flag, each ask before the reset would say yes again and start another routine.
  answered_ = true;
  StartCoroutine(ResetOnHit());
  return true;
}

engine::Routine SkillChecker_OnHitRetreat::ResetOnHit() {
  // The wait runs from the answer, not from the hit: hit at 1.0 s and asked at 1.2 s, the fighter
  // can react to a new hit from about 1.5 s.
  co_await engine::WaitForSeconds{kResetSeconds};
  onHit = false;
}

SIDEBRAWL_COMPONENT(SkillChecker_OnHitRetreat);

}  // namespace game
