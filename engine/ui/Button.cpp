#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

SIDEBRAWL_COMPONENT(Button);

// onDown and onUp follow the held state: a second finger on a held button changes
// nothing, and the button lets go when the last finger does.
void Button::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  Selectable::OnPointerDown(e);
  if (pressCount_ == 1) onDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
  // A release always ends a press that was counted, even if the button was switched
  // off meanwhile, so a hold button cannot stay held.
  if (pressCount_ <= 0) return;
  Selectable::OnPointerUp(e);
  if (pressCount_ == 0) onUp.Invoke();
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
