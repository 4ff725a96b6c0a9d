#include "game/hud/UI_ObjectiveSpecifiedUnitInfo.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hud/UI_PanelObjective.h"
#include "game/hud/UI_SpecifiedUnitInfo.h"
#include "game/units/UnitBase.h"

namespace game {

SIDEBRAWL_COMPONENT(UI_ObjectiveSpecifiedUnitInfo);

void UI_ObjectiveSpecifiedUnitInfo::AddSpecifiedUnit(engine::GameObject* unit) {
  if (!unit) return;
  if (engine::GameObject* row = engine::Instantiate(specifiefUnitInfoPrefab, scene(), &transform()))
    if (auto* info = row->GetComponent<UI_SpecifiedUnitInfo>()) info->GetUnit(unit);
  specifiedUnits.emplace_back(unit);
  if (auto* core = unit->GetComponent<UnitBase>())
    Listen(core->OnDie, [this](engine::GameObject*, engine::Vec2) { UnitDied(); });
}

void UI_ObjectiveSpecifiedUnitInfo::UnitDied() {
  for (auto& ref : specifiedUnits)
    if (engine::GameObject* g = ref.Get())
      if (auto* core = g->GetComponent<UnitBase>(); core && core->isAlive) return;
  if (UI_PanelObjective* panel = Panel()) panel->missionClear = true;
}

int UI_ObjectiveSpecifiedUnitInfo::RowCount() const {
  int n = 0;
  for (engine::Transform* child : transform().children())
    if (child->gameObject().activeSelf() && !child->gameObject().isDestroying() &&
        child->gameObject().GetComponent<UI_SpecifiedUnitInfo>())
      ++n;
  return n;
}

UI_PanelObjective* UI_ObjectiveSpecifiedUnitInfo::Panel() const {
  return gameObject().GetComponentInParent<UI_PanelObjective>(true);
}

}  // namespace game
