#include "game/menus/MenuSideSelection.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/menus/MenuManager.h"

namespace game {

SIDEBRAWL_COMPONENT(MenuSideSelection);

void MenuSideSelection::Start() {
  manager_ = MenuManager::instance;
  if (manager_)
    menuSwitch_ = manager_->OnMenuSwitch.Connect([this](const std::string& n) { Manager_OnMenuSwitch(n); });
}

void MenuSideSelection::Manager_OnMenuSwitch(const std::string& name) {
  if (name != "SideSelected" || !manager_) return;
  for (auto& o : blackOverlay)
    if (engine::GameObject* g = o.Get()) g->SetActive(false);
  const int side = manager_->currentSelected;
  if (side >= 0 && side < static_cast<int>(blackOverlay.size()))
    if (engine::GameObject* g = blackOverlay[side].Get()) g->SetActive(true);
}

}  // namespace game
