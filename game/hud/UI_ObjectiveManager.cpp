#include "game/hud/UI_ObjectiveManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hud/UI_PanelObjective.h"

namespace game {

SIDEBRAWL_COMPONENT(UI_ObjectiveManager);

UI_PanelObjective* UI_ObjectiveManager::Panel(bool isWin) const {
  engine::GameObject* g = (isWin ? panelWinObjective : panelLoseObjective).Get();
  return g && !g->isDestroying() ? g->GetComponent<UI_PanelObjective>() : nullptr;
}

UI_PanelObjective* UI_ObjectiveManager::EnsurePanel(bool isWin) {
  if (UI_PanelObjective* p = Panel(isWin)) return p;
  engine::GameObject* g = engine::Instantiate(contObjectivePrefabs[isWin ? 0 : 1], scene(), &transform());
  if (!g) return nullptr;
  (isWin ? panelWinObjective : panelLoseObjective) = g;
  return g->GetComponent<UI_PanelObjective>();
}

void UI_ObjectiveManager::RegisterObjective(bool isWin, std::string_view objectiveType,
                                            engine::GameObject*& inGameObjective) {
  inGameObjective = nullptr;
  const int side = isWin ? 0 : 1;
  const bool text = objectiveType == "Text", specified = objectiveType == "Specified";
  if (text || specified) {
    UI_PanelObjective* panel = EnsurePanel(isWin);
    if (!panel) return;
    const engine::Template* t = text ? typeTextObjectivePrefabs[side] : typeSpecifiedObjectivePrefabs[side];
    inGameObjective = engine::Instantiate(t, scene(), &panel->LineParent());
    if (!inGameObjective) return;
    panel->contents.emplace_back(inGameObjective);
    panel->GetCheckMark(inGameObjective);
    return;
  }
  const engine::Template* single = nullptr;
  if (objectiveType == "Time") single = typeTimeObjectivePrefabs;
  else if (isWin && objectiveType == "Escape") single = typeEscapeObjectivePrefab;
  else if (isWin && objectiveType == "BossFight") single = typeBossFightObjectivePrefab;
  if (single) inGameObjective = engine::Instantiate(single, scene(), &transform());
}

void UI_ObjectiveManager::Clear() {
  for (engine::Transform* child : transform().children()) Destroy(&child->gameObject());
  panelWinObjective = nullptr;
  panelLoseObjective = nullptr;
}

}  // namespace game
