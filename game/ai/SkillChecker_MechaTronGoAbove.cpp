/*
 * Sets a flying unit's gravity and makes it climb above its target, all as side effects of
 * CheckProblem, whose answer is no on every path. It therefore acts only when the brain asks it.
 */
#include "game/ai/SkillChecker_MechaTronGoAbove.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ai/AIQueries.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterMainController.h"
#include "game/units/UnitBase.h"

namespace game {

void SkillChecker_MechaTronGoAbove::Describe(engine::Fields<SkillChecker_MechaTronGoAbove>& f) {
  SkillChecker::Describe(f);
  f.Field("ai", &SkillChecker_MechaTronGoAbove::ai)
      .Field("rb", &SkillChecker_MechaTronGoAbove::rb)
      .Field("unitBase", &SkillChecker_MechaTronGoAbove::unitBase);
}

void SkillChecker_MechaTronGoAbove::Awake() {
  if (!ai) ai = GetComponentInParent<AI_Basic>();
  if (!rb) rb = GetComponentInParent<engine::Rigidbody2D>();
  if (!unitBase) unitBase = GetComponentInParent<UnitBase>();
}

bool SkillChecker_MechaTronGoAbove::CheckProblem() {
  engine::Rigidbody2D* body = rb.Get();
  const UnitBase* unit = unitBase.Get();
  // Done before the state test, so gravity is kept up to date outside combat too. A stunned unit
  // gets a scale of 1 and falls; the next ask after the stun sets it back to 0.
  if (body && unit) body->SetGravityScale(unit->isStatusStun ? 1.0f : 0.0f);
  AI_Basic* brain = ai.Get();
  if (!brain || brain->currentState != AI_Basic::State::combat) return false;
  const engine::GameObject* t = brain->target.Get();
  CharacterMainController* hub = brain->mainControll.Get();
  // With the target at y = 4, a unit at y = 8 still jumps, since 4 > 3; at y = 9 the test is 4 > 4
  // and the climbing stops.
  if (t && hub && t->transform().position().y > brain->transform().position().y - kHoverHeight)
    hub->Jump(ai::Facing(hub->gameObject()));
  return false;
}

SIDEBRAWL_COMPONENT(SkillChecker_MechaTronGoAbove);

}  // namespace game
