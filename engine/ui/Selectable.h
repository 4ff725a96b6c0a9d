#pragma once
// The shared part of Button and Slider: whether it reacts, and the tint of its target
// graphic for the normal, pressed and disabled states.
#include "engine/assets/Template.h"  // Ref<T> fields
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  // The graphic tinted by state; the first Graphic on this object when not authored.
  Ref<Graphic> targetGraphic;

  template <class C>
  static void Describe(Fields<C>& f) {
    f.Field("interactable", &Selectable::interactable);
    f.Field("normalColor", &Selectable::normalColor);
    f.Field("pressedColor", &Selectable::pressedColor);
    f.Field("disabledColor", &Selectable::disabledColor);
    f.Field("targetGraphic", &Selectable::targetGraphic);
  }

  // Interactable here and allowed by every canvas group above.
  bool IsInteractable() const;
  bool isPressed() const { return pressCount_ > 0; }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override { ApplyTint(); }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

  void ApplyTint();

 protected:
  // Pointers holding this widget down (several fingers may).
  int pressCount_ = 0;
};

}  // namespace engine
