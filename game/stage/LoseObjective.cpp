#include "game/stage/LoseObjective.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "game/battle/BattleState.h"
#include "game/objectives/DestroyableObjectCounter.h"
#include "game/stage/Level.h"
#include "game/stage/SectionBase.h"
#include "game/stage/SpecifiedUnit.h"
#include "game/units/CharacterCounter.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

void LoseObjective::Awake() { instance = this; }

void LoseObjective::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LoseObjective::Subscribe() {
  auto count = [this](engine::GameObject* item) {
    if (IsCurrentSection()) CheckUnRegisteredUnit(item);
  };
  if (CharacterCounter* c = characterCounter.Get()) {
    Listen(c->OnAllyMobUnRegistered, [this](engine::GameObject* item) {
      if (IsCurrentSection()) CountAlly(item);
    });
    Listen(c->OnPlayerUnRegistered, count);
  }
  if (DestroyableObjectCounter* d = destroyableObject.Get()) Listen(d->OnUnRegistered, count);
}

void LoseObjective::CountAlly(engine::GameObject* item) {
  if (!item) return;
  // A protected ally leaves its list; any other ally lowers the counter once, but a
  // summons (a spirit that withers away, say) is no ally lost.
  if (objectives)
    for (Objective& o : *objectives) {
      SpecifiedUnit* list = o.unitSpecified.Get();
      if (o.condition == ObjectiveCondition::specificUnit && list && list->Remove(item)) {
        RefreshHud();
        return;
      }
    }
  if (const auto* stats = item->GetComponent<Stats>(); stats && stats->isNotCountAsEnemy) return;
  remainingUnits = std::max(0, remainingUnits - 1);
  RefreshHud();
}

void LoseObjective::Update() {
  GameObjective::Update();
  if (BattleState::IsOver() || !objectives) return;
  if (CheckObjectivesMet(*objectives))
    BattleState::EndStage(false);
}

bool LoseObjective::IsMet(Objective& o) {
  switch (o.condition) {
    case ObjectiveCondition::time: {
      const Level* l = level.Get();
      return !(l && l->isStageComplete) && time <= 0.0f;
    }
    case ObjectiveCondition::unitCount:
      return remainingUnits <= 0;
    case ObjectiveCondition::specificUnit: {
      if (!o.unitSpecified)
        if (auto* section = GetComponent<SectionBase>(); section && section->specifiedUnitProtect)
          o.unitSpecified = section->specifiedUnitProtect->gameObject().GetComponent<SpecifiedUnit>();
      const SpecifiedUnit* list = o.unitSpecified.Get();
      return list && list->Remaining() < list->count;
    }
    case ObjectiveCondition::goToPosition:
      return false;
  }
  return false;
}

bool LoseObjective::CheckObjectivesMet(std::vector<Objective>& list) {
  if (!BattleState::IsReady()) return false;
  if (const CharacterCounter* c = characterCounter.Get(); c && c->player.id()) {
    // A player removed at once (off the map) is as dead as one lying on the street.
    const engine::GameObject* p = c->player.Get();
    const UnitBase* u = p ? p->GetComponent<UnitBase>() : nullptr;
    if (!u || !u->isAlive) return true;
  }
  if (list.empty()) return false;
  std::vector<bool> met;
  met.reserve(list.size());
  for (Objective& o : list) met.push_back(IsMet(o));
  return Combine(met);
}

SIDEBRAWL_COMPONENT(LoseObjective);

}  // namespace game
