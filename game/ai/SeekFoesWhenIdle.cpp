/*
 * Hands a seeking idle action to the fighters already registered and to those who register later,
 * both through Give.
 */
#include "game/ai/SeekFoesWhenIdle.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/AI_State_SeekFoe.h"
#include "game/units/CharacterCounter.h"

namespace game {

void SeekFoesWhenIdle::Start() {
  CharacterCounter* counter = CharacterCounter::instance;
  if (!counter) return;
  // The lists below cover only fighters registered by now, so these events are needed for later
  // arrivals.
  for (auto* e : {&counter->OnPlayerRegistered, &counter->OnAllyMobRegistered, &counter->OnEnemyBosRegistered,
                  &counter->OnEnemyMobRegistered})
    Listen(*e, [](engine::GameObject* g) { Give(g); });
  Give(counter->player.Get());
  for (auto* list : {&counter->allyMob, &counter->enemyBos, &counter->enemyMob})
    for (auto& r : *list) Give(r.Get());
}

void SeekFoesWhenIdle::Give(engine::GameObject* fighter) {
  AI_Basic* brain = fighter ? fighter->GetComponent<AI_Basic>() : nullptr;
  // An idle action already in place is kept, which also makes a second call for the same fighter
  // harmless.
  if (!brain || brain->idleStateOverride) return;
  brain->idleStateOverride = fighter->AddComponent<AI_State_SeekFoe>();
}

SIDEBRAWL_COMPONENT(SeekFoesWhenIdle);

}  // namespace game
