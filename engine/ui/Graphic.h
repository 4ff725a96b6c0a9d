#pragma once
// Something the canvas draws and raycasts hit: the base of Image and Text.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Painter;

// What a graphic needs to draw itself, prepared by the canvas pass.
// The painter's transform maps the layout space (y up) to window pixels.
struct UIDrawContext {
  Painter* painter = nullptr;
  Rect rect;            // layout space: reference pixels, or canvas units of a world canvas
  float unitScale = 1;  // layout units per canvas unit here
  float alpha = 1;      // canvas groups' combined alpha

  // The window pixels (x, y top-left) covering a layout rectangle, for clipping.
  Rect ToWindow(Rect layout) const;
  // Reference pixels (y up) to the letterboxed window.
  static Affine2 ReferenceToWindow();
  // An overlay canvas's rectangle (reference pixels, y up) in window pixels (x, y top-left).
  static Rect OverlayToWindow(Rect reference);
  // Reference pixels (y down from the top) to the letterboxed window.
  static Affine2 TopDownToWindow();
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Set by a Button or Slider to show its state; multiplies `color` when drawn.
  Color tint = Color::White();

  template <class C>
  static void Describe(Fields<C>& f) {
    f.Field("color", &Graphic::color);
    f.Field("raycastTarget", &Graphic::raycastTarget);
  }

  // Draws with the painter's transform mapping reference pixels (y up) to the window.
  virtual void Draw(const UIDrawContext& ctx) = 0;
  // Whether a point (reference pixels) inside `rect` hits the drawn shape.
  virtual bool HitTest(Rect rect, Vec2 point) const { return rect.Contains(point); }

  Color drawColor(float alpha) const {
    Color c = color * tint;
    c.a *= alpha;
    return c;
  }
};

}  // namespace engine
