#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"

namespace engine {

SIDEBRAWL_COMPONENT(Slider);

void Slider::Describe(Fields<Slider>& f) {
  Selectable::Describe(f);
  f.Field("minValue", &Slider::minValue).Range(-Limits::kCount, Limits::kCount);
  f.Field("maxValue", &Slider::maxValue).Range(-Limits::kCount, Limits::kCount);
  f.Field("wholeNumbers", &Slider::wholeNumbers);
  f.Field("direction", &Slider::direction);
  f.Field("fillRect", &Slider::fillRect);
  f.Field("handleRect", &Slider::handleRect);
  f.Field("value", &Slider::value_).Range(-Limits::kCount, Limits::kCount);  // clamped by Set at Awake
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero below.
  if (maxValue == minValue) return 0.0f;
  return mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Awake() {
  Selectable::Awake();
  // Silent, so applying the authored value at start-up raises no event.
  Set(value_, false);
  UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
  if (!std::isfinite(v)) return;
  // The limits may be authored in reverse, with minValue the larger; Clamp gets them in order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  // Raised last, so listeners find the value and the anchors already updated.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  auto setAxis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 mn = fill->anchorMin, mx = fill->anchorMax;
    // At t 0.25 a reversed fill spans 0.75 to 1, a normal one 0 to 0.25. The other axis keeps its
    // anchors.
    setAxis(mn, reversed ? 1 - t : 0);
    setAxis(mx, reversed ? 1 : t);
    fill->SetAnchors(mn, mx);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 mn = handle->anchorMin, mx = handle->anchorMax;
    float at = reversed ? 1 - t : t;
    setAxis(mn, at);
    setAxis(mx, at);
    handle->SetAnchors(mn, mx);
  }
}

void Slider::SetFromPointer(Vec2 position) {
  const GameObject* area = &gameObject();
  // Measured along the parent because the handle and fill themselves move with the value.
  if (auto* h = handleRect.Get(); h && h->transform().parent()) area = &h->transform().parent()->gameObject();
  else if (auto* f = fillRect.Get(); f && f->transform().parent()) area = &f->transform().parent()->gameObject();
  const Rect r = RectTransform::Of(*area).rect;
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float t = horizontal ? (r.width > 0 ? (position.x - r.x) / r.width : 0) : (r.height > 0 ? (position.y - r.y) / r.height : 0);
  t = mathf::Clamp01(t);
  // On a RightToLeft slider, a press a fifth of the way from the left edge gives 0.8.
  SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  // Counts the press first; OnDrag ignores moves unless a press was accepted.
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (!IsInteractable() || !isPressed()) return;
  SetFromPointer(e.position);
}

}  // namespace engine
