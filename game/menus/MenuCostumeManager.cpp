#include "game/menus/MenuCostumeManager.h"

#include <algorithm>

#include "engine/assets/ComponentMethods.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/persistence/SaveData.h"

namespace game {

SIDEBRAWL_COMPONENT(MenuCostumeManager);
SIDEBRAWL_METHOD(MenuCostumeManager, SwitchCostume);

int MenuCostumeManager::HighestUnlocked(int unlockedStages) {
  return std::clamp(unlockedStages / kStagesPerCostume, 0, kCostumes - 1);
}

void MenuCostumeManager::Arrow(size_t i, bool on) {
  if (i < arrowSelection.size())
    if (engine::GameObject* g = arrowSelection[i].Get()) g->SetActive(on);
}

void MenuCostumeManager::Start() {
  SaveData* save = SaveData::instance;
  if (!save) return;
  int saved = isHero ? save->selectedHeroCostume : save->selectedVillainCostume;
  const int unlocked = isHero ? save->unlockedHeroStage : save->unlockedVillainStage;
  // A stored costume the side has not earned (an edited or older save) would show locked
  // and be worn anyway; it falls back to the best one earned, and that is stored.
  if (!IsUnlocked(saved, unlocked) || saved < 0 || saved >= kCostumes) {
    const int fixed = std::min(HighestUnlocked(unlocked), std::max(0, saved));
    engine::Log::Warn("menu: {} costume {} is not unlocked with {} stages; using {}", isHero ? "hero" : "villain", saved,
                      unlocked, fixed);
    saved = fixed;
    if (isHero) save->HeroCostumeSelected(saved);
    else save->VillainCostumeSelected(saved);
  }
  // The first-time player fights the tutorial in the first costume.
  const bool arrows = save->isTutorialDone;
  costumeIndex = 0;
  SwitchCostume(saved);
  if (!arrows) {
    Arrow(0, false);
    Arrow(1, false);
  }
}

void MenuCostumeManager::SwitchCostume(int addition) {
  costumeIndex += addition;
  if (costumeIndex > 1) {
    costumeIndex = kCostumes - 1;
    Arrow(1, false);
    Arrow(0, true);
  } else if (costumeIndex == 1) {
    Arrow(0, true);
    Arrow(1, true);
  } else {
    costumeIndex = 0;
    Arrow(0, false);
    Arrow(1, true);
  }
  SaveData* save = SaveData::instance;
  const int unlocked = save ? (isHero ? save->unlockedHeroStage : save->unlockedVillainStage) : 0;
  shownLocked_ = !IsUnlocked(costumeIndex, unlocked);
  if (engine::GameObject* g = lockedIcon.Get()) g->SetActive(shownLocked_);
  if (engine::Text* t = txtLockedHint.Get())
    t->text = "Clear " + std::to_string(kStagesPerCostume * costumeIndex) + " stages";
  if (!shownLocked_ && save) {
    if (isHero) save->HeroCostumeSelected(costumeIndex);
    else save->VillainCostumeSelected(costumeIndex);
  }
  if (engine::Text* t = txtCostumeName.Get())
    t->text = costumeIndex < static_cast<int>(costume.size()) ? costume[costumeIndex].costumeName : std::string();
  for (int i = 0; i < static_cast<int>(characterCostume.size()); ++i)
    if (engine::GameObject* g = characterCostume[i].Get()) {
      g->SetActive(i == costumeIndex);
      if (i == costumeIndex) Tint(*g, shownLocked_);
    }
}

void MenuCostumeManager::Tint(engine::GameObject& figure, bool dark) {
  // Unlocks happen in battle, never while the picker is open: a figure darkened once
  // stays so, and is darkened only once.
  if (!dark || std::find(darkened_.begin(), darkened_.end(), &figure) != darkened_.end()) return;
  darkened_.push_back(&figure);
  for (engine::SpriteRenderer* s : figure.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    s->color.r *= kLockedShade;
    s->color.g *= kLockedShade;
    s->color.b *= kLockedShade;
  }
}

}  // namespace game
