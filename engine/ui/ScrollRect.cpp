#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectMask.h"

namespace engine {

SIDEBRAWL_COMPONENT(RectMask);
SIDEBRAWL_COMPONENT(ScrollRect);

float ScrollRect::UnitScale() const {
  const UILayout l = RectTransform::Of(gameObject());
  return l.unitScale.x > 0 ? l.unitScale.x : 1.0f;
}

Vec2 ScrollRect::Range() const {
  RectTransform* c = content.Get();
  const RectTransform* view = GetComponent<RectTransform>();
  if (!c || !view) return {};
  const Vec2 viewSize = view->GetSize();
  const Vec2 contentSize = c->GetSize();
  return {std::min(0.0f, viewSize.x - contentSize.x), std::max(0.0f, contentSize.y - viewSize.y)};
}

float ScrollRect::horizontalNormalizedPosition() const {
  RectTransform* c = content.Get();
  const float range = Range().x;
  if (!c || range >= 0.0f) return 0.0f;
  return std::clamp(c->anchoredPosition.x / range, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
  if (RectTransform* c = content.Get()) c->anchoredPosition.x = Range().x * std::clamp(t, 0.0f, 1.0f);
  velocity_ = {};
}

void ScrollRect::MoveBy(Vec2 d) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vec2 range = Range();
  if (horizontal) c->anchoredPosition.x = std::clamp(c->anchoredPosition.x + d.x, range.x, 0.0f);
  if (vertical) c->anchoredPosition.y = std::clamp(c->anchoredPosition.y + d.y, 0.0f, range.y);
}

void ScrollRect::OnPointerDown(const PointerEventData& e) {
  velocity_ = {};
  dragPointer_ = e.pointerId;
  dragged_ = false;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  // Presses on buttons inside reach the buttons, not here: the first drag starts the scroll.
  if (dragPointer_ != e.pointerId) {
    dragPointer_ = e.pointerId;
    velocity_ = {};
  }
  dragged_ = true;
  const Vec2 d = e.delta * (1.0f / UnitScale());
  MoveBy(d);
  const float dt = std::max(Time::unscaledDeltaTime(), 1.0f / 120.0f);
  // Smoothed, so one uneven event does not fling the strip.
  velocity_ = velocity_ * 0.5f + (d * (1.0f / dt)) * 0.5f;
}

void ScrollRect::OnPointerUp(const PointerEventData&) {
  if (!dragged_) velocity_ = {};
  dragPointer_ = -1;
}

void ScrollRect::Update() {
  // The pointer that dragged is gone: whether released over a button or here, glide on.
  if (dragPointer_ >= 0 && !Input::GetPointer(dragPointer_)) dragPointer_ = -1;
  if (dragPointer_ >= 0 || !inertia) {
    if (!inertia) velocity_ = {};
    return;
  }
  if (velocity_.SqrLength() < 1.0f) {
    velocity_ = {};
    return;
  }
  const float dt = Time::unscaledDeltaTime();
  MoveBy(velocity_ * dt);
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  const Vec2 range = Range();
  if (RectTransform* c = content.Get()) {
    if (c->anchoredPosition.x <= range.x || c->anchoredPosition.x >= 0.0f) velocity_.x = 0;
    if (c->anchoredPosition.y <= 0.0f || c->anchoredPosition.y >= range.y) velocity_.y = 0;
  }
}

}  // namespace engine
