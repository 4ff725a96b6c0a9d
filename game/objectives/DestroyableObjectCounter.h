#pragma once
// The battle's registry of destroyable objects; an object unregistering counts toward
// the objectives like a unit leaving the unit registry.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

using DestroyableObjectEvent = engine::Event<engine::GameObject*>;

class DestroyableObjectCounter : public engine::Component {
 public:
  static inline DestroyableObjectCounter* instance = nullptr;

  std::vector<engine::Ref<engine::GameObject>> destroyableItems;
  DestroyableObjectEvent OnRegistered;
  DestroyableObjectEvent OnUnRegistered;

  void Awake() override;
  void OnDestroy() override;

  void RegisterItem(engine::GameObject* item);
  // Buildings call it when their big explosion goes off; an item not registered is ignored,
  // so one destruction is never counted twice.
  void UnRegisterItem(engine::GameObject* item);

  static void Describe(engine::Fields<DestroyableObjectCounter>&) {}
};

}  // namespace game
