#pragma once
// Pointer events of the interface. A component takes them by implementing the handler
// interfaces below; the interface finds the topmost raycast target under the pointer
// and sends each event to the nearest object, from that target up through its parents,
// that has a handler for it (all handlers on that object get it).
//
// A pointer belongs to what it pressed until it is released: drags and the release go
// to the objects chosen at the press even after the pointer has left them. Each pointer
// is tracked on its own, so a stick and a button can be held at the same time.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// How far (reference pixels) a press may travel and still count as a tap on a widget
// inside something that scrolls; further, it was a drag.
constexpr float kDragThreshold = 14.0f;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // reference pixels, y up (see Input.h)
  Vec2 delta;          // since the previous event of this pointer
  Vec2 pressPosition;  // where it went down
  GameObject* pressTarget = nullptr;  // the object whose handler got the press, if any
  GameObject* hit = nullptr;          // the raycast target under the pointer now, if any
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Every move of a pointer that went down over this object, until it is released.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};

// The release of a pointer whose press went to this object, wherever it is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Press and release both over this object (or its children).
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

}  // namespace engine
