#include "game/stage/SpecifiedUnit.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "game/campaign/StageData.h"
#include "game/stage/LoseObjective.h"
#include "game/stage/WinObjective.h"

namespace game {

void SpecifiedUnit::AddUnit(engine::GameObject* unit, bool isWinObjective) {
  if (!unit) return;
  ++count;
  specifiedUnits.push_back(unit);
  GameObjective* side = isWinObjective ? static_cast<GameObjective*>(GetComponentInParent<WinObjective>(true))
                                       : static_cast<GameObjective*>(GetComponentInParent<LoseObjective>(true));
  // The unit is already listed at this point; without an evaluator only the link is left out.
  if (!side || !side->objectives) return;
  for (Objective& o : *side->objectives) {
    if (o.condition != ObjectiveCondition::specificUnit) continue;
    if (!isWinObjective && o.unitSpecified) continue;
    o.unitSpecified = this;
  }
}

bool SpecifiedUnit::Remove(const engine::GameObject* unit) {
  auto it = std::find_if(specifiedUnits.begin(), specifiedUnits.end(),
                         [unit](const engine::Ref<engine::GameObject>& r) { return r == unit; });
  if (it == specifiedUnits.end()) return false;
  // count stays as it was: after 5 additions and 2 removals it is still 5, while Remaining gives
  // 3.
  specifiedUnits.erase(it);
  return true;
}

int SpecifiedUnit::Remaining() const {
  // A reference to a destroyed object tests false, so its entry stays in the list without being
  // counted.
  return static_cast<int>(std::count_if(specifiedUnits.begin(), specifiedUnits.end(),
                                        [](const engine::Ref<engine::GameObject>& r) { return static_cast<bool>(r); }));
}

bool SpecifiedUnit::ListsUnit(const engine::GameObject* unit) const {
  return std::any_of(specifiedUnits.begin(), specifiedUnits.end(),
                     [unit](const engine::Ref<engine::GameObject>& r) { return r == unit; });
}

SIDEBRAWL_COMPONENT(SpecifiedUnit);

}  // namespace game
