#pragma once
// A tappable widget. `onClick` fires when a pointer that pressed it is released over it;
// `onDown` and `onUp` fire when it becomes held and when the last pointer holding it
// lets go, wherever that happens (hold buttons such as block use those). Nothing fires
// for a press while it is not interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  Event<> onDown;
  Event<> onUp;

  template <class C>
  static void Describe(Fields<C>& f) { Selectable::Describe(f); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnDisable() override;
};

}  // namespace engine
