/*
 * Walks a grounded fighter toward the closest living unit of another faction, one turn and one
 * move call per Action. CharacterCounter supplies the candidates, and the brain fetched in Awake
 * carries out the movement. No foe is remembered between calls, so the search runs again on every
 * grounded step and the walk can switch to a nearer unit.
 */
#include "game/ai/AI_State_SeekFoe.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterMainController.h"
#include "game/units/CharacterCounter.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {
constexpr float kCloseEnough = 0.5f;  // world units: right below or above needs no walk
}

void AI_State_SeekFoe::Awake() { ai = GetComponent<AI_Basic>(); }

engine::GameObject* AI_State_SeekFoe::NearestFoe() const {
  const CharacterCounter* counter = CharacterCounter::instance;
  const UnitBase* own = GetComponent<UnitBase>();
  if (!counter || !own) return nullptr;
  const engine::Vec2 at = transform().position();
  engine::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  auto consider = [&](engine::GameObject* g) {
    const UnitBase* u = g ? g->GetComponent<UnitBase>() : nullptr;
    if (!u || !u->isAlive || u->unitFaction == own->unitFaction) return;
    const engine::Vec2 p = g->transform().position();
    const float d = std::hypot(p.x - at.x, p.y - at.y);
    // The strict comparison keeps the earlier candidate on a tie, so list order decides: bosses
    // before mobs, the player before allies.
    if (!best || d < bestDistance) best = g, bestDistance = d;
  };
  if (own->unitFaction == Faction::player) {
    for (const auto& r : counter->enemyBos) consider(r.Get());
    for (const auto& r : counter->enemyMob) consider(r.Get());
  } else {
    consider(counter->player.Get());
    for (const auto& r : counter->allyMob) consider(r.Get());
  }
  return best;
}

void AI_State_SeekFoe::Action() {
  AI_Basic* brain = ai.Get();
  const CharacterMainController* hub = brain ? brain->mainControll.Get() : nullptr;
  // In the air the fighter goes where its jump takes it, as the chase does.
  if (!hub || !hub->stats || !hub->stats->onGround) return;
  const engine::GameObject* foe = NearestFoe();
  if (!foe) return;
  const float dx = foe->transform().position().x - transform().position().x;
  // NearestFoe measures in two dimensions but this test is horizontal: a foe 4 units up and 0.3 to
  // the side gives no walk. With dx = -2, toward becomes -1.
  if (std::fabs(dx) < kCloseEnough) return;
  const int toward = dx > 0.0f ? 1 : -1;
  brain->FacingDirection(toward);
  brain->Move(toward);
}

SIDEBRAWL_COMPONENT(AI_State_SeekFoe);

}  // namespace game
