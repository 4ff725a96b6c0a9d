#include "game/hud/UI_ObjectiveSpecifiedUnitProtect.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hud/UI_SpecifiedUnitInfo.h"

namespace game {

SIDEBRAWL_COMPONENT(UI_ObjectiveSpecifiedUnitProtect);

void UI_ObjectiveSpecifiedUnitProtect::AddSpecifiedUnit(engine::GameObject* unit) {
  if (!unit) return;
  if (engine::GameObject* row = engine::Instantiate(specifiefUnitInfoPrefab, scene(), &transform()))
    if (auto* info = row->GetComponent<UI_SpecifiedUnitInfo>()) info->GetUnit(unit);
  specifiedUnits.emplace_back(unit);
}

}  // namespace game
