#include "game/stage/GameObjective.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/battle/BattleState.h"
#include "game/objectives/DestroyableObjectCounter.h"
#include "game/stage/Level.h"
#include "game/stage/SectionPlacement.h"
#include "game/stage/SpecifiedUnit.h"
#include "game/units/CharacterCounter.h"
#include "game/units/Stats.h"

namespace game {

namespace {
const std::vector<Objective> kNone;
}

const std::vector<Objective>& GameObjective::list() const { return objectives ? *objectives : kNone; }

void GameObjective::Start() {
  for (const Objective& o : list()) {
    if (o.condition == ObjectiveCondition::unitCount) remainingUnits = startUnit = o.unitCount;
    if (o.condition == ObjectiveCondition::time) time = startTime = o.time;
  }
  characterCounter = CharacterCounter::instance;
  destroyableObject = DestroyableObjectCounter::instance;
  objectiveUI = SectionPlacement::instance;
  level = Level::instance;
  Subscribe();
}

void GameObjective::Update() {
  if (BattleState::IsOver()) {
    time = 0.0f;
    return;
  }
  const Level* l = level.Get();
  if ((l && l->isStageComplete) || !BattleState::IsReady() || BattleState::IsMenuOpen()) return;
  // Unscaled: slow motion and the ultimate's world pause do not slow the countdown.
  if (time > 0.0f) time -= engine::Time::unscaledDeltaTime();
  if (time <= 0.0f) time = 0.0f;
}

bool GameObjective::IsCurrentSection() const {
  const Level* l = level.Get();
  if (!l) return true;
  return l->CurrentStageObject() == &gameObject();
}

void GameObjective::RefreshHud() {
  if (SectionPlacement* ui = objectiveUI.Get()) ui->UpdateObjectivesProgress();
}

void GameObjective::CheckUnRegisteredUnit(engine::GameObject* item) {
  if (!item || !objectives) return;
  for (Objective& o : *objectives) {
    if (o.condition != ObjectiveCondition::specificUnit) continue;
    SpecifiedUnit* list = o.unitSpecified.Get();
    if (!list || list->specifiedUnits.empty()) continue;
    if (list->Remove(item)) {
      RefreshHud();
      return;
    }
  }
  const Stats* stats = item->GetComponent<Stats>();
  if (stats && !stats->isNotCountAsEnemy) remainingUnits = std::max(0, remainingUnits - 1);
  RefreshHud();
}

bool GameObjective::CheckObjectivesMet(std::vector<Objective>&) { return false; }

bool GameObjective::Combine(const std::vector<bool>& met) const {
  if (objectiveType == ObjectiveType::and_) return std::all_of(met.begin(), met.end(), [](bool b) { return b; });
  return std::any_of(met.begin(), met.end(), [](bool b) { return b; });
}

int GameObjective::CountTimeObjectives(std::string_view objectiveName) const {
  int n = 0;
  for (const Objective& o : list())
    if (o.condition == ObjectiveCondition::time && (objectiveName.empty() || o.objectiveName == objectiveName)) ++n;
  return n;
}

bool GameObjective::HasGoToPositionObjective() const {
  return std::any_of(list().begin(), list().end(),
                     [](const Objective& o) { return o.condition == ObjectiveCondition::goToPosition; });
}

}  // namespace game
