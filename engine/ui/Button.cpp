#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

SIDEBRAWL_COMPONENT(Button);

void Button::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  Selectable::OnPointerDown(e);
  onDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
  // A release always ends a press that was counted, even if the button was switched
  // off meanwhile, so a hold button cannot stay held.
  if (pressCount_ <= 0) return;
  Selectable::OnPointerUp(e);
  onUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnDisable() {
  bool wasPressed = isPressed();
  Selectable::OnDisable();
  if (wasPressed) onUp.Invoke();
}

}  // namespace engine
