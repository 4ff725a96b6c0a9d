#include "game/flow/GameManager.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void GameManager::Awake() { instance = this; }

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

SIDEBRAWL_COMPONENT(GameManager);

}  // namespace game
