#include "game/ai/AI_State_Chase_FlyingMechatron.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"

namespace game {

void AI_State_Chase_FlyingMechatron::Describe(engine::Fields<AI_State_Chase_FlyingMechatron>& f) {
  f.Field("ai", &AI_State_Chase_FlyingMechatron::ai);
}

void AI_State_Chase_FlyingMechatron::Awake() {
  if (!ai) ai = GetComponentInParent<AI_Basic>();
}

void AI_State_Chase_FlyingMechatron::Action() {
  AI_Basic* brain = ai.Get();
  CharacterMainController* hub = brain ? brain->mainControll.Get() : nullptr;
  if (!hub) return;
  const engine::GameObject* t = brain->target.Get();
  if (!t) {
    // Nothing to keep above: the brain looks for a new target from idle.
    brain->target.Reset();
    brain->currentState = AI_Basic::State::idle;
    return;
  }
  const engine::Vec2 at = brain->transform().position();
  const engine::Vec2 to = t->transform().position();
  const int toward = to.x > at.x ? 1 : -1;
  brain->Move(toward);
  if (to.y > at.y - kHoverAbove) hub->Jump(static_cast<float>(toward));
  else if (CharacterMovement* mv = hub->move.Get()) mv->FlyingDown();
}

SIDEBRAWL_COMPONENT(AI_State_Chase_FlyingMechatron);

}  // namespace game
