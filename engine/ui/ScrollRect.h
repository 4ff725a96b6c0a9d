#pragma once
// A scroll view: dragging inside its rectangle slides `content` along the enabled axes,
// kept within bounds (the content's edge never leaves the view's edge), and a flick
// keeps sliding, slowing down. Put a RectMask on the view and a transparent Image for
// touches on its empty parts. Taps on buttons inside still work; a press that dragged
// further than kDragThreshold scrolled and does not tap (see UI::Dispatch).
//
// Content is laid out with its pivot and anchors on the view's left (horizontal) or
// top (vertical) edge; its anchoredPosition is what scrolling moves.
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public IDragHandler, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = false;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second of gliding

  template <class C>
  static void Describe(Fields<C>& f) {
    f.Field("content", &ScrollRect::content).Required()
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Range(0, 1);
  }

  // 0 at the start (left or top) of the content, 1 at its end.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float t);
  // Moves the content so it lies within bounds and stops any glide.
  void StopMovement() { velocity_ = {}; }
  Vec2 velocity() const { return velocity_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void Update() override;

 private:
  // How far the content may move along x (<= 0) and y (>= 0), in canvas units.
  Vec2 Range() const;
  void MoveBy(Vec2 canvasUnits);
  float UnitScale() const;

  Vec2 velocity_;  // canvas units a second
  int dragPointer_ = -1;
  bool dragged_ = false;
};

}  // namespace engine
