#include "game/stage/AI_State_StageWalk.h"

#include <cmath>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/SeekFoesWhenIdle.h"
#include "game/character/CharacterMainController.h"
#include "game/units/Stats.h"
#include "game/objectives/DestroyableObjectCounter.h"
#include "game/objectives/EscapePoint.h"
#include "game/stage/Level.h"
#include "game/stage/SectionBase.h"
#include "game/stage/SectionSpawner.h"
#include "game/stage/SpecifiedUnit.h"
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

int AI_State_StageWalk::WalkDirection() const {
  const AI_Basic* brain = GetComponent<AI_Basic>();
  if (!brain) return 0;
  const bool walking = brain->currentState == AI_Basic::State::idle ||
                       (brain->currentState == AI_Basic::State::chase && Escaping());
  return walking ? Direction() : 0;
}

bool AI_State_StageWalk::Escaping() {
  EscapePoint* escape = EscapePoint::instance;
  return escape && escape->isActiveAndEnabled();
}

engine::GameObject* AI_State_StageWalk::PreferredTarget() {
  Level* level = Level::instance;
  if (!level || level->isStageComplete || level->movingStage()) return nullptr;
  engine::GameObject* section = level->CurrentStageObject();
  if (!section) return nullptr;
  // Waves that run out leave the named units standing alone; only endless ones bar the way.
  const SectionSpawner* spawner = section->GetComponent<SectionSpawner>();
  if (!spawner || !spawner->spawnerCard || !spawner->unlimitedSpawn) return nullptr;
  const SectionBase* base = section->GetComponent<SectionBase>();
  const engine::Transform* anchor = base ? base->specifiedUnitDefeat.Get() : nullptr;
  const SpecifiedUnit* named = anchor ? anchor->gameObject().GetComponent<SpecifiedUnit>() : nullptr;
  if (!named) return nullptr;
  const engine::Vec2 at = transform().position();
  engine::GameObject* best = nullptr;
  float bestD = std::numeric_limits<float>::max();
  for (const auto& r : named->specifiedUnits) {
    engine::GameObject* g = r.Get();
    const UnitBase* u = g ? g->GetComponent<UnitBase>() : nullptr;
    if (!u || !u->isAlive || !g->activeInHierarchy()) continue;
    const float d = std::fabs(g->transform().position().x - at.x);
    if (d < bestD) bestD = d, best = g;
  }
  if (!best) return nullptr;
  // Waiting out of sight behind an endless stream the named units would never be met:
  // the section's foes come to the fight instead, all of them, since one left standing
  // idle may be the body that bars a named unit's way.
  if (CharacterCounter* counter = CharacterCounter::instance)
    for (auto* list : {&counter->enemyMob, &counter->enemyBos})
      for (auto& r : *list) SeekFoesWhenIdle::Give(r.Get());
  const float dt = engine::Time::deltaTime();
  // Getting closer to it, the way is open: whatever catches up may be fought.
  if (bestD < closestToNamed_ - kStuckDistance) {
    closestToNamed_ = bestD;
    heldFor_ = 0.0f;
  }
  if (pushFor_ > 0.0f) {
    pushFor_ -= dt;
    if (pushFor_ <= 0.0f) closestToNamed_ = bestD;  // a fresh start for the next hold
    return best;
  }
  // Foes at its fists are fought first, as a player would: walking on through them it
  // would only be beaten down on the way. Held there too long, it pushes on regardless.
  bool foeAtHand = false;
  if (CharacterCounter* counter = CharacterCounter::instance)
    for (auto* list : {&counter->enemyMob, &counter->enemyBos})
      for (auto& r : *list) {
        engine::GameObject* g = r.Get();
        const UnitBase* u = g ? g->GetComponent<UnitBase>() : nullptr;
        if (!u || !u->isAlive || g == best) continue;
        const engine::Vec2 p = g->transform().position();
        if (std::fabs(p.x - at.x) < kFightReach && std::fabs(p.y - at.y) < kFightReach) foeAtHand = true;
      }
  if (!foeAtHand) return best;
  heldFor_ += dt;
  if (heldFor_ >= kHeldByFoes) {
    heldFor_ = 0.0f;
    pushFor_ = kPushTime;
    return best;
  }
  return nullptr;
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
    // A jump goes where the fighter faces. Held with its back to the way on (a wall jump
    // cut short leaves walking, and so turning, forbidden), it would jump back at the
    // wall behind it for good: it turns first.
    if (stats && stats->onGround) {
      const engine::Vec2 scale = transform().localScale();
      if ((scale.x > 0.0f) != (direction > 0))
        transform().SetLocalScale({std::fabs(scale.x) * static_cast<float>(direction), scale.y});
    }
    brain->Jump(static_cast<float>(direction));
    stuckFor_ = 0.0f;
    steerFor_ = kSteerTime;
  }
}

SIDEBRAWL_COMPONENT(AI_State_StageWalk);

}  // namespace game
