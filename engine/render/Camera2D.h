#pragma once
// The orthographic world camera. It looks at its Transform's position; the view is
// 2 * orthographicSize world units tall and 16:9 wide, shown in the letterboxed area of the
// window (engine::Viewport). Screen positions are reference pixels (1280x720, y down from
// the top-left), the same space the interface lays out and touches arrive in.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera2D : public Component {
 public:
  float orthographicSize = 5.0f;  // half the view height, world units
  Color backgroundColor = Color::Hex(0x1d2230);

  template <class C>
  static void Describe(Fields<C>& f) {
    f.Field("orthographicSize", &Camera2D::orthographicSize).Range(0.01, Limits::kDistance);
    f.Field("backgroundColor", &Camera2D::backgroundColor);
  }

  // The enabled camera tagged "MainCamera", else the first enabled one; nullptr if none.
  static Camera2D* main();

  static constexpr float kAspect = 16.0f / 9.0f;
  float halfWidth() const { return orthographicSize * kAspect; }
  Vec2 center() const { return transform().position(); }
  // The visible world, x, y its lower-left corner.
  Rect ViewRect() const;
  // Reference pixels per world unit.
  float pixelsPerUnit() const;

  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  // 0..1 across the view, y up (0, 0 the lower-left corner).
  Vec2 WorldToViewport(Vec2 world) const;
  bool IsVisible(Vec2 world) const { return ViewRect().Contains(world); }

  Affine2 WorldToReference() const;
  // World units to window pixels, through the letterbox.
  Affine2 WorldToWindow() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
