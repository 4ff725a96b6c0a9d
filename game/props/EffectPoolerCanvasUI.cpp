/*
 * Publishes the pool through instance and turns a label's name into a template index, with index 0
 * replacing a miss, before Take supplies the object.
 */
#include "game/props/EffectPoolerCanvasUI.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void EffectPoolerCanvasUI::Awake() {
  EffectPoolBase::Awake();
  instance = this;
}

void EffectPoolerCanvasUI::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::GameObject* EffectPoolerCanvasUI::Generate(std::string_view name) {
  int index = LastIndexOf(name);
  return Take(index < 0 ? 0 : index, std::nullopt);
}

SIDEBRAWL_COMPONENT(EffectPoolerCanvasUI);

}  // namespace game
