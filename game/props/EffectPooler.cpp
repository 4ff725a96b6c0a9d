/*
 * Publishes the scene's pool through instance and places effects by template index, turning a name
 * into its index first; reuse and growth are left to Take.
 */
#include "game/props/EffectPooler.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void EffectPooler::Awake() {
  EffectPoolBase::Awake();
  instance = this;
}

void EffectPooler::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::GameObject* EffectPooler::Generate(std::string_view name, engine::Vec2 pos) {
  int index = FirstIndexOf(name);
  return index < 0 ? nullptr : Generate(index, pos);
}

engine::GameObject* EffectPooler::Generate(int itemId, engine::Vec2 pos) { return Take(itemId, pos); }

SIDEBRAWL_COMPONENT(EffectPooler);

}  // namespace game
