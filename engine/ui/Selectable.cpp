/*
 * Counts the pointers holding a widget and tints its target graphic to match. The tint is worked
 * out again every LateUpdate, so a change to `interactable` or a canvas group shows without any
 * notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupState::Of(gameObject()).interactable;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ApplyTint();
}

void Selectable::OnDisable() {
  pressCount_ = 0;
  ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  ++pressCount_;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // The press may have been refused, or the count cleared by OnDisable, so it stops at zero.
  if (pressCount_ > 0) --pressCount_;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  g->tint = !IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor;
}

}  // namespace engine
