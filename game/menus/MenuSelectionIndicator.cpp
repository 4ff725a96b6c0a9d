#include "game/menus/MenuSelectionIndicator.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

SIDEBRAWL_COMPONENT(MenuSelectionIndicator);

void MenuSelectionIndicator::Show(bool choosable, bool chosen) {
  const bool on[2] = {choosable, chosen};
  for (size_t i = 0; i < selectIndicators.size() && i < 2; ++i)
    if (engine::GameObject* g = selectIndicators[i].Get()) g->SetActive(on[i]);
}

}  // namespace game
