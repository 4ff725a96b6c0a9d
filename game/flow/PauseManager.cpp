#include "game/flow/PauseManager.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void PauseManager::Awake() { instance = this; }

void PauseManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

SIDEBRAWL_COMPONENT(PauseManager);

}  // namespace game
