#pragma once
// The "Controls" scene's stick: the handle follows the finger within the rim, springs
// back on release, and the scene's event line names the deflection.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ControlsDemo;

class ControlsStick : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::RectTransform> handle;
  engine::Ref<engine::Image> rim;
  engine::Color idleTint{1, 1, 1, 0.32f};
  engine::Color pressedTint{1.0f, 0.78f, 0.25f, 1.0f};
  float handleRange = 0.62f;  // of the rim's radius
  engine::Vec2 input;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("handle", &ControlsStick::handle)
        .Field("rim", &ControlsStick::rim)
        .Field("idleTint", &ControlsStick::idleTint)
        .Field("pressedTint", &ControlsStick::pressedTint)
        .Field("handleRange", &ControlsStick::handleRange).Range(0, engine::Limits::kCount);
  }

  void Awake() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;

 private:
  void Follow(engine::Vec2 pointer);
  engine::Ref<ControlsDemo> demo_;
};

}  // namespace game
