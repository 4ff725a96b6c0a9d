#pragma once
// A value between minValue and maxValue set by pressing or dragging along it. The fill
// rectangle's anchors and the handle's anchors follow the value, so they are authored
// as children of a track; the drag runs along the handle's parent (else the fill's
// parent, else the slider itself).
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  // Raised with the new value whenever it changes (by code or by a drag).
  Event<float> onValueChanged;

  static void Describe(Fields<Slider>& f);

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // 0..1 along the slider's direction.
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(mathf::LerpUnclamped(minValue, maxValue, mathf::Clamp01(t))); }

  void Awake() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 position);
  float value_ = 0.0f;
};

}  // namespace engine

#include "engine/assets/Fields.h"
SIDEBRAWL_ENUM_NAMES(engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");
