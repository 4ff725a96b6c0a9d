#pragma once
// Draws a procedural sprite (see Sprite.h) at its object, tinted by `color`, mirrored by
// flipX / flipY about the object's origin, with an optional outline around the main shape.
// Fighter rigs are made of these, so drawing one is a handful of painter calls.
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer {
 public:
  Sprite sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 0.0f;  // local units; 0 draws no outline

  template <class C>
  static void Describe(Fields<C>& f) {
    WorldRenderer::Describe(f);
    f.Field("sprite", &SpriteRenderer::sprite);
    f.Field("color", &SpriteRenderer::color);
    f.Field("flipX", &SpriteRenderer::flipX);
    f.Field("flipY", &SpriteRenderer::flipY);
    f.Field("outlineColor", &SpriteRenderer::outlineColor);
    f.Field("outlineWidth", &SpriteRenderer::outlineWidth).Range(0, Limits::kDistance);
  }

  void Draw(Painter& painter, const RenderView& view) override;
  bool WorldBounds(Rect& out) const override;
  // World-space box around the sprite (background pieces are laid side by side with it).
  Rect bounds() const;
};

}  // namespace engine
