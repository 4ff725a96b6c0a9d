#include "game/stage/AI_State_StageWalk.h"

#include <cmath>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterMainController.h"
#include "game/units/Stats.h"
#include "game/objectives/DestroyableObjectCounter.h"
#include "game/objectives/EscapePoint.h"
#include "game/stage/Level.h"
#include "game/units/CharacterCounter.h"
#include "game/units/UnitBase.h"

namespace game {

int AI_State_StageWalk::Direction() const {
  const float x = transform().position().x;
  // A section won by reaching its exit is walked straight to it: its doors may send foes
  // for as long as it lasts, and going after each would never get there.
  if (Escaping()) {
    const float ex = EscapePoint::instance->transform().position().x;
    if (std::fabs(ex - x) <= kArrived) return 0;
    return ex > x ? 1 : -1;
  }
  float best = std::numeric_limits<float>::max();
  float target = x;
  if (CharacterCounter* counter = CharacterCounter::instance)
    for (auto* list : {&counter->enemyMob, &counter->enemyBos})
      for (auto& r : *list) {
        engine::GameObject* g = r.Get();
        const UnitBase* u = g ? g->GetComponent<UnitBase>() : nullptr;
        if (!u || !u->isAlive) continue;
        const float d = std::fabs(g->transform().position().x - x);
        if (d < best) best = d, target = g->transform().position().x;
      }
  // Foe structures (a gate that produces units) are walked to like foes.
  if (DestroyableObjectCounter* items = DestroyableObjectCounter::instance)
    for (auto& r : items->destroyableItems) {
      engine::GameObject* g = r.Get();
      const UnitBase* u = g ? g->GetComponent<UnitBase>() : nullptr;
      if (!u || !u->isAlive || u->unitFaction != Faction::enemy || !g->activeInHierarchy()) continue;
      const float d = std::fabs(g->transform().position().x - x);
      if (d < best) best = d, target = g->transform().position().x;
    }
  if (best < std::numeric_limits<float>::max()) return target > x ? 1 : -1;
  if (Level* level = Level::instance; level && level->isStageComplete) return 1;
  return 0;
}

bool AI_State_StageWalk::Escaping() {
  EscapePoint* escape = EscapePoint::instance;
  return escape && escape->isActiveAndEnabled();
}

void AI_State_StageWalk::Action() {
  AI_Basic* brain = GetComponent<AI_Basic>();
  if (!brain) return;
  // Chasing is the brain's own, except on the way to an exit: foes that follow are fought
  // where they catch up (the combat state), not run after.
  if (brain->currentState == AI_Basic::State::chase && !Escaping()) {
    brain->ChaseAction();
    return;
  }
  const int direction = Direction();
  brain->Move(direction);
  const float x = transform().position().x;
  const CharacterMainController* hub0 = brain->mainControll.Get();
  const Stats* stats0 = hub0 ? hub0->stats.Get() : nullptr;
  // A jump out of a snag (a step, a crate, a body in the way) rises straight up; held
  // toward the way on in the air, it carries over.
  if (steerFor_ > 0.0f) {
    steerFor_ -= engine::Time::deltaTime();
    if (direction != 0 && stats0 && !stats0->onGround) brain->Jump(static_cast<float>(direction));
  }
  if (direction == 0 || std::fabs(x - lastX_) > kStuckDistance) {
    lastX_ = x;
    stuckFor_ = 0.0f;
    return;
  }
  stuckFor_ += engine::Time::deltaTime();
  const CharacterMainController* hub = brain->mainControll.Get();
  const Stats* stats = hub ? hub->stats.Get() : nullptr;
  // Toward a wall it clings to, a jump climbs it.
  if ((stats && stats->isStickOnWall) || stuckFor_ >= kStuckTime) {
    brain->Jump(static_cast<float>(direction));
    stuckFor_ = 0.0f;
    steerFor_ = kSteerTime;
  }
}

SIDEBRAWL_COMPONENT(AI_State_StageWalk);

}  // namespace game
