#include "engine/ui/Text.h"

#include "engine/assets/ComponentRegistry.h"
#include <algorithm>

#include "engine/render/Painter.h"

namespace engine {

SIDEBRAWL_COMPONENT(Text);

void Text::Describe(Fields<Text>& f) {
  Graphic::Describe(f);
  f.Field("text", &Text::text);
  f.Field("fontSize", &Text::fontSize).Range(0, 1000);
  f.Field("alignment", &Text::alignment);
  f.Field("bold", &Text::bold);
  f.Field("bestFit", &Text::bestFit);
}

void Text::Draw(const UIDrawContext& ctx) {
  if (text.empty()) return;
  const Color c = drawColor(ctx.alpha);
  if (c.a <= 0.0f) return;
  Painter& p = *ctx.painter;
  float size = fontSize * ctx.unitScale;
  p.SetFontWeight(bold ? FontWeight::Bold : FontWeight::Regular);
  Vec2 extent = p.MeasureText(text, size);
  if (bestFit && extent.x > ctx.rect.width && extent.x > 0) {
    size *= std::max(0.5f, ctx.rect.width / extent.x);
    extent = p.MeasureText(text, size);
  }
  const int a = static_cast<int>(alignment);
  const int column = a % 3, row = a / 3;
  // The painter lays text out top-down: draw in the layout space mirrored in y.
  const Rect& r = ctx.rect;
  const float top = -(r.y + r.height);
  float y = row == 0 ? top : row == 1 ? top + (r.height - extent.y) * 0.5f : top + r.height - extent.y;
  float x = column == 0 ? r.x : column == 1 ? r.x + r.width * 0.5f : r.x + r.width;
  TextAlign align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
  const Affine2 up = p.transform();
  p.SetTransform(up * Affine2{1, 0, 0, -1, 0, 0});
  p.SetFontWeight(bold ? FontWeight::Bold : FontWeight::Regular);
  p.Text(text, {x, y}, size, c, align);
  p.SetFontWeight(FontWeight::Bold);
  p.SetTransform(up);
}

}  // namespace engine
