#include "game/ai/AI_State_Chase_FlyingUnit.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/GroundChecker.h"
#include "game/units/Stats.h"

namespace game {

void AI_State_Chase_FlyingUnit::Describe(engine::Fields<AI_State_Chase_FlyingUnit>& f) {
  f.Field("ai", &AI_State_Chase_FlyingUnit::ai)
      .Field("hoverHeight", &AI_State_Chase_FlyingUnit::hoverHeight).Range(0, engine::Limits::kDistance)
      .Field("landWithin", &AI_State_Chase_FlyingUnit::landWithin).Range(0, engine::Limits::kDistance);
}

float AI_State_Chase_FlyingUnit::AimHeight(engine::Vec2 to, engine::Vec2 at) const {
  return hoverHeight > 0.0f && std::fabs(to.x - at.x) > landWithin ? to.y + hoverHeight : to.y;
}

void AI_State_Chase_FlyingUnit::Awake() {
  if (!ai) ai = GetComponentInParent<AI_Basic>();
}

void AI_State_Chase_FlyingUnit::MatchHeight(float targetY, float ownY, int toward) {
  AI_Basic* brain = ai.Get();
  CharacterMainController* hub = brain->mainControll.Get();
  if (targetY > ownY) {
    brain->Move(toward);
    hub->Jump(static_cast<float>(toward));
  } else if (CharacterMovement* mv = hub->move.Get()) {
    // A hovering flyer keeps after its target while it sinks to its height.
    if (hoverHeight > 0.0f) brain->Move(toward);
    mv->FlyingDown();
  }
}

void AI_State_Chase_FlyingUnit::Action() {
  AI_Basic* brain = ai.Get();
  CharacterMainController* hub = brain ? brain->mainControll.Get() : nullptr;
  const Stats* st = hub ? hub->stats.Get() : nullptr;
  if (!st) return;
  const engine::GameObject* t = brain->target.Get();
  const engine::Vec2 at = brain->transform().position();
  if (!st->onGround) {
    if (t) MatchHeight(AimHeight(t->transform().position(), at), at.y, t->transform().position().x > at.x ? 1 : -1);
    return;
  }
  if (!t) return;
  const engine::Vec2 to = t->transform().position();
  const int toward = to.x > at.x ? 1 : -1;
  const float aim = AimHeight(to, at);
  if (aim > at.y + (aim > to.y ? 0.0f : kLevelBand)) {
    MatchHeight(aim, at.y, toward);
  } else if (to.y < at.y - kLevelBand) {
    const GroundChecker* ground = hub->groundCheck.Get();
    if (ground && ground->isPlatform) {
      if (CharacterMovement* mv = hub->move.Get()) mv->flagFallThroughPlatform = false;
      brain->ForceDown();
    } else {
      brain->Move(toward);
    }
  } else {
    brain->Move(toward);
  }
}

SIDEBRAWL_COMPONENT(AI_State_Chase_FlyingUnit);

}  // namespace game
