#include "game/stage/AI_State_StageWalk.h"

#include <cmath>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "game/ai/AI_Basic.h"
#include "game/objectives/EscapePoint.h"
#include "game/stage/Level.h"
#include "game/units/CharacterCounter.h"
#include "game/units/UnitBase.h"

namespace game {

int AI_State_StageWalk::Direction() const {
  const float x = transform().position().x;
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
  if (best < std::numeric_limits<float>::max()) return target > x ? 1 : -1;
  if (EscapePoint* escape = EscapePoint::instance; escape && escape->isActiveAndEnabled()) {
    const float ex = escape->transform().position().x;
    if (std::fabs(ex - x) <= kArrived) return 0;
    return ex > x ? 1 : -1;
  }
  if (Level* level = Level::instance; level && level->isStageComplete) return 1;
  return 0;
}

void AI_State_StageWalk::Action() {
  AI_Basic* brain = GetComponent<AI_Basic>();
  if (!brain) return;
  brain->Move(Direction());
}

SIDEBRAWL_COMPONENT(AI_State_StageWalk);

}  // namespace game
