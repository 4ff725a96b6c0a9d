#include "game/stage/background/DuelThemeRandomize.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/Random.h"
#include "game/persistence/SaveData.h"

namespace game {

void DuelThemeRandomize::Awake() {
  instance = this;
  isHeroTheme = engine::Random::value() < 0.5f;
}

bool DuelThemeRandomize::IsHeroSide() {
  if (instance) return instance->isHeroTheme;
  return SaveData::instance && SaveData::instance->isHeroStage;
}

void DuelThemeRandomize::OnDestroy() {
  if (instance == this) instance = nullptr;
}

SIDEBRAWL_COMPONENT(DuelThemeRandomize);

}  // namespace game
