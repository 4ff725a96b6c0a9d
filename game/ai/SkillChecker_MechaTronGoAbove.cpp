#include "game/ai/SkillChecker_MechaTronGoAbove.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ai/AIQueries.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

void SkillChecker_MechaTronGoAbove::Describe(engine::Fields<SkillChecker_MechaTronGoAbove>& f) {
  SkillChecker::Describe(f);
  f.Field("ai", &SkillChecker_MechaTronGoAbove::ai)
      .Field("rb", &SkillChecker_MechaTronGoAbove::rb)
      .Field("unitBase", &SkillChecker_MechaTronGoAbove::unitBase)
      .Field("hoverHeight", &SkillChecker_MechaTronGoAbove::hoverHeight).Range(0.0f, 20.0f);
}

void SkillChecker_MechaTronGoAbove::Awake() {
  if (!ai) ai = GetComponentInParent<AI_Basic>();
  if (!rb) rb = GetComponentInParent<engine::Rigidbody2D>();
  if (!unitBase) unitBase = GetComponentInParent<UnitBase>();
}

bool SkillChecker_MechaTronGoAbove::CheckProblem() {
  engine::Rigidbody2D* body = rb.Get();
  const UnitBase* unit = unitBase.Get();
  AI_Basic* brain = ai.Get();
  // With nothing to hover above (no target, or one it neither chases nor fights, such as
  // a foe falling down a pit) it settles on the ground rather than drift away; knocked
  // down it falls, or the blow's push would carry it off into the sky for good.
  const bool hunting = brain && brain->target &&
                       (brain->currentState == AI_Basic::State::chase || brain->currentState == AI_Basic::State::combat);
  const bool afloat = unit && !unit->isStatusStun && !unit->isKnockdown && hunting;
  if (body && unit) body->SetGravityScale(afloat ? 0.0f : 1.0f);
  CharacterMainController* hub = brain ? brain->mainControll.Get() : nullptr;
  // Afloat it is already in flight: a climb is the steady rise, never the kick that starts
  // a flight from a fall (with nothing to slow it that kick flung it far past its hover).
  if (CharacterMovement* mv = hub ? hub->move.Get() : nullptr; afloat && mv && hub->stats && !hub->stats->onGround)
    mv->flagFlying = true;
  if (!brain || brain->currentState != AI_Basic::State::combat) return false;
  const engine::GameObject* t = brain->target.Get();
  if (!t || !hub) return false;
  if (t->transform().position().y > brain->transform().position().y - hoverHeight) hub->Jump(ai::Facing(hub->gameObject()));
  // Afloat without gravity nothing else would bring it down: a climb past the hover
  // height would carry it off into the sky.
  else if (CharacterMovement* mv = hub->move.Get()) mv->FlyingDown();
  return false;
}

SIDEBRAWL_COMPONENT(SkillChecker_MechaTronGoAbove);

}  // namespace game
