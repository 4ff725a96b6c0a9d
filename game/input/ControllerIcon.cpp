/*
 * Dresses the four combat buttons for the side being played. Awake registers the glyphs and Start
 * then writes the side's icon names into the button images. After that the two tint methods
 * recolour the ultimate's images on request; the active tint reads the side again at each call.
 */
#include "game/input/ControllerIcon.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/input/PlayerControls.h"

namespace game {

// With no PlayedSide set, the hero side is assumed.
bool ControllerIcon::IsHeroSide() const { return !PlayedSide::current || PlayedSide::current->IsHeroStage(); }

// The side's glyphs are drawn by code; they exist before any button shows them.
void ControllerIcon::Awake() { RegisterCombatIcons(); }

void ControllerIcon::Start() {
  const auto& set = IsHeroSide() ? heroSprite : villainSprite;
  // This order must match the icon name arrays, because target i takes name i; an unset image is
  // skipped.
  engine::Ref<engine::Image>* targets[] = {&skillU, &skillA, &skillD, &attack};
  for (int i = 0; i < 4; ++i)
    if (engine::Image* img = targets[i]->Get()) img->sprite = set[i];
}

void ControllerIcon::ChangeUltiButtonToActive() {
  // Index 0 holds the hero colour, 1 the villain colour.
  engine::Color c = ultiColorBasedOnSide[IsHeroSide() ? 0 : 1];
  for (auto& ref : ultimateTintedSprites)
    if (engine::Image* img = ref.Get()) img->color = c;
}

void ControllerIcon::ChangeUltiButtonToNormal() {
  for (auto& ref : ultimateTintedSprites)
    if (engine::Image* img = ref.Get()) img->color = defaultUltiButtonColor;
}

void ControllerIcon::Describe(engine::Fields<ControllerIcon>& f) {
  f.Field("skillU", &ControllerIcon::skillU)
      .Field("skillA", &ControllerIcon::skillA)
      .Field("skillD", &ControllerIcon::skillD)
      .Field("attack", &ControllerIcon::attack)
      .Field("heroSprite", &ControllerIcon::heroSprite)
      .Field("villainSprite", &ControllerIcon::villainSprite)
      .Field("ultimateTintedSprites", &ControllerIcon::ultimateTintedSprites)
      .Field("defaultUltiButtonColor", &ControllerIcon::defaultUltiButtonColor)
      .Field("ultiColorBasedOnSide", &ControllerIcon::ultiColorBasedOnSide);
}

SIDEBRAWL_COMPONENT(ControllerIcon);

}  // namespace game
