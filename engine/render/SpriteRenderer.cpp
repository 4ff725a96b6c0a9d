/*
 * Paints a sprite as stacked shapes under one mirrored transform. bounds() maps the main shape's
 * box through the same matrix, so the culling box follows the flips.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Painter.h"

namespace engine {

void SpriteRenderer::Draw(Painter& p, const RenderView& view) {
  if (color.a <= 0.0f) return;
  p.SetTransform(view.worldToPixels * FlippedWorld(transform(), flipX, flipY));
  // The widened silhouette goes down first and the main shape is drawn over its middle, leaving a
  // rim. Multiplying the alphas fades the outline with the sprite.
  if (outlineWidth > 0.0f && outlineColor.a > 0.0f)
    DrawShape(p, sprite, outlineColor.WithAlpha(outlineColor.a * color.a), outlineWidth);
  DrawShape(p, sprite, color);
  for (const SpriteDetail& d : sprite.details) DrawShape(p, d, d.color * color);
}

Rect SpriteRenderer::bounds() const {
  Rect local = sprite.LocalBounds();
  float g = outlineWidth > 0.0f ? outlineWidth : 0.0f;
  local = {local.x - g, local.y - g, local.width + 2 * g, local.height + 2 * g};
  return TransformBounds(FlippedWorld(transform(), flipX, flipY), local);
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
  out = bounds();
  return true;
}

SIDEBRAWL_COMPONENT(SpriteRenderer);

}  // namespace engine
