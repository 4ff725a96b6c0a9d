#include "game/stage/background/Randomize_Civilian.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/background/BackgroundRandom.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

void Dress(std::vector<engine::Ref<engine::SpriteRenderer>>& parts, const std::vector<engine::Sprite>& set,
           const std::vector<engine::Color>& colors, int colorIndex) {
  for (size_t i = 0; i < parts.size(); ++i) {
    engine::SpriteRenderer* sr = parts[i].Get();
    if (!sr) continue;
    if (i < set.size()) sr->sprite = set[i];
    if (colorIndex >= 0) sr->color = colors[static_cast<size_t>(colorIndex)];
  }
}

}  // namespace

void Randomize_Civilian::Awake() {
  BackgroundRandom rng = BackgroundRandom::For(*this);
  isMan = rng.value() < 0.5f;
  if (engine::GameObject* body = (isMan ? woman : man).Get()) body->SetActive(false);
  if (engine::GameObject* body = (isMan ? man : woman).Get()) body->SetActive(true);
  // Every civilian of the same data shares the portrait: the last one made sets it.
  if (UnitBase* unit = GetComponent<UnitBase>())
    if (unit->unitData) unit->unitData->visual.avatar = isMan ? headMan : headWoman;
  glasses_ = rng.value() < 0.5f;
  for (auto& g : glasses)
    if (engine::GameObject* o = g.Get()) o->SetActive(glasses_);
  upperSet_ = rng.value() < 0.5f ? 0 : 1;
  lowerSet_ = rng.value() < 0.5f ? 0 : 1;
  Dress(upper, upperSet_ == 0 ? upperSprite0 : upperSprite1, upperColors, rng.Index(upperColors.size()));
  Dress(lower, lowerSet_ == 0 ? lowerSprite0 : lowerSprite1, lowerColors, rng.Index(lowerColors.size()));
}

SIDEBRAWL_COMPONENT(Randomize_Civilian);

}  // namespace game
