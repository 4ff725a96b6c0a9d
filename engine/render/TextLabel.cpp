#include "engine/render/TextLabel.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"

namespace engine {
namespace {
float Scale(const Transform& t) { return std::fabs(t.lossyScale().y); }
}  // namespace

void TextLabel::Draw(Painter& p, const RenderView& view) {
  if (text.empty() || color.a <= 0.0f) return;
  const float size = fontSize * Scale(transform());
  if (size <= 0) return;
  // Lay out in world units with y down, anchored at the object's screen position.
  Vec2 at = view.worldToPixels.Apply(transform().position());
  float ppu = view.pixelsPerUnit;
  p.SetTransform({ppu, 0, 0, ppu, at.x, at.y});
  p.SetFontWeight(bold ? FontWeight::Bold : FontWeight::Regular);
  Vec2 extent = p.MeasureText(text, size);
  Vec2 origin{0, -extent.y * 0.5f};
  if (outlineColor.a > 0.0f && outlineWidth > 0.0f) {
    Color oc = outlineColor.WithAlpha(outlineColor.a * color.a);
    float o = outlineWidth * Scale(transform());
    const Vec2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    for (Vec2 d : dirs) p.Text(text, origin + d * o, size, oc, alignment);
  }
  p.Text(text, origin, size, color, alignment);
  p.SetFontWeight(FontWeight::Bold);
}

bool TextLabel::WorldBounds(Rect& out) const {
  // Generous: text rarely runs past a dozen ems, and culling only needs to be safe.
  float size = fontSize * Scale(transform());
  float w = size * std::max<size_t>(text.size(), 1) * 0.7f, h = size * 2;
  Vec2 at = transform().position();
  out = {at.x - w, at.y - h, w * 2, h * 2};
  return true;
}

SIDEBRAWL_COMPONENT(TextLabel);

}  // namespace engine
