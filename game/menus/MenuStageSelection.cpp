#include "game/menus/MenuStageSelection.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

SIDEBRAWL_COMPONENT(MenuStageSelection);

void MenuStageSelection::Show(int index) {
  if (index < 0 || index >= static_cast<int>(stageSelections.size())) return;
  if (engine::GameObject* g = stageSelections[index].Get()) g->SetActive(true);
}

void MenuStageSelection::Hide() {
  for (auto& s : stageSelections)
    if (engine::GameObject* g = s.Get()) g->SetActive(false);
}

int MenuStageSelection::OpenIndex() const {
  for (size_t i = 0; i < stageSelections.size(); ++i)
    if (engine::GameObject* g = stageSelections[i].Get(); g && g->activeSelf()) return static_cast<int>(i);
  return -1;
}

}  // namespace game
