/*
 * Publishes the pool through instance and resolves an effect name to a template index, using 0 for
 * a miss, before calling Take.
 */
#include "game/props/EffectPoolerUI.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void EffectPoolerUI::Awake() {
  EffectPoolBase::Awake();
  instance = this;
}

void EffectPoolerUI::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::GameObject* EffectPoolerUI::Generate(std::string_view name) {
  int index = LastIndexOf(name);
  return Take(index < 0 ? 0 : index, std::nullopt);
}

SIDEBRAWL_COMPONENT(EffectPoolerUI);

}  // namespace game
