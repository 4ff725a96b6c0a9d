/*
 * Keeps the list of live destroyable objects and tells listeners when one joins or leaves. Both
 * events fire before the list changes.
 */
#include "game/objectives/DestroyableObjectCounter.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"

namespace game {

void DestroyableObjectCounter::Awake() { instance = this; }

void DestroyableObjectCounter::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void DestroyableObjectCounter::RegisterItem(engine::GameObject* item) {
  if (!item) return;
  OnRegistered(item);
  destroyableItems.push_back(item);
}

void DestroyableObjectCounter::UnRegisterItem(engine::GameObject* item) {
  auto it = std::find_if(destroyableItems.begin(), destroyableItems.end(),
                         [item](const engine::Ref<engine::GameObject>& r) { return r == item; });
  if (!item || it == destroyableItems.end()) return;
  OnUnRegistered(item);
  // Searches again because a listener may have changed the vector and invalidated the first
  // iterator. Listeners must leave this item in place, as erase needs a valid position.
  destroyableItems.erase(std::find_if(destroyableItems.begin(), destroyableItems.end(),
                                      [item](const engine::Ref<engine::GameObject>& r) { return r == item; }));
}

SIDEBRAWL_COMPONENT(DestroyableObjectCounter);

}  // namespace game
