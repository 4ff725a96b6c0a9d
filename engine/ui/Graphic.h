#pragma once
// Something the canvas draws and raycasts hit: the base of Image and Text.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Painter;

// What a graphic needs to draw itself, prepared by the canvas pass.
struct UIDrawContext {
  Painter* painter = nullptr;
  Rect rect;            // reference pixels, y up
  float unitScale = 1;  // reference pixels per canvas unit here
  float alpha = 1;      // canvas groups' combined alpha

  // Reference pixels (y up) to window pixels (x, y top-left), for clipping.
  static Rect ToWindow(Rect reference);
  // Painter transforms from reference pixels to the letterboxed window: y up (shapes)
  // and y down from the top (text, which the painter lays out top-down).
  static Affine2 ReferenceToWindow();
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
