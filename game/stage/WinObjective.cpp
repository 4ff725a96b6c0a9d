#include "game/stage/WinObjective.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/battle/BattleState.h"
#include "game/objectives/DestroyableObjectCounter.h"
#include "game/objectives/EscapePoint.h"
#include "game/stage/Level.h"
#include "game/stage/SectionPlacement.h"
#include "game/stage/SpecifiedUnit.h"
#include "game/units/CharacterCounter.h"

namespace game {

void WinObjective::Awake() { instance = this; }

void WinObjective::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void WinObjective::Subscribe() {
  auto count = [this](engine::GameObject* item) {
    // A section not being played (the one left behind, one still waiting) hears nothing.
    if (IsCurrentSection()) CheckUnRegisteredUnit(item);
  };
  if (CharacterCounter* c = characterCounter.Get()) {
    Listen(c->OnEnemyMobUnRegistered, count);
    Listen(c->OnEnemyBosUnRegistered, count);
  }
  if (DestroyableObjectCounter* d = destroyableObject.Get()) Listen(d->OnUnRegistered, count);
}

void WinObjective::Update() {
  GameObjective::Update();
  if (!objectives || !CheckObjectivesMet(*objectives)) return;
  Level* l = level.Get();
  if (l && l->isStageComplete) return;
  if (l) {
    l->isStageComplete = true;
    l->NextStageUnlock();
  } else {
    BattleState::EndStage(true);
  }
  if (SectionPlacement* ui = objectiveUI.Get()) ui->StageComplete();
  SetEnabled(false);
}

bool WinObjective::IsMet(Objective& o, const std::vector<Objective>& all) {
  switch (o.condition) {
    case ObjectiveCondition::time:
      // Once the stage has ended the cleared countdown reads 0; that is no win.
      return time <= 0.0f && !BattleState::IsOver();
    case ObjectiveCondition::unitCount:
      return remainingUnits <= 0;
    case ObjectiveCondition::specificUnit:
      if (!o.unitSpecified)
        for (const Objective& other : all)
          if (other.condition == ObjectiveCondition::specificUnit) {
            o.unitSpecified = other.unitSpecified;
            break;
          }
      return o.unitSpecified && o.unitSpecified->Remaining() == 0;
    case ObjectiveCondition::goToPosition: {
      const CharacterCounter* c = characterCounter.Get();
      EscapePoint* escape = EscapePoint::instance;
      return c && c->player && escape && escape->IsOnEscapePoint();
    }
  }
  return false;
}

bool WinObjective::CheckObjectivesMet(std::vector<Objective>& list) {
  if (!BattleState::IsReady()) return false;
  std::vector<bool> met;
  met.reserve(list.size());
  for (Objective& o : list) met.push_back(IsMet(o, list));
  return Combine(met);
}

SIDEBRAWL_COMPONENT(WinObjective);

}  // namespace game
