#include "game/stage/background/DuelThemeRandomize.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/Random.h"

namespace game {

void DuelThemeRandomize::Awake() {
  instance = this;
  isHeroTheme = engine::Random::value() < 0.5f;
}

void DuelThemeRandomize::OnDestroy() {
  if (instance == this) instance = nullptr;
}

SIDEBRAWL_COMPONENT(DuelThemeRandomize);

}  // namespace game
