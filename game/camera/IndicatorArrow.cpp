/*
 * Paints the arrow in layers, each covering part of the one before: dark pointer rim, pointer,
 * dark badge rim, badge, then the mark. All sizes derive from the rectangle's shorter side, and
 * `direction` must be a unit vector or the pointer stretches.
 */
#include "game/camera/IndicatorArrow.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Painter.h"

namespace game {

void IndicatorArrow::Draw(const engine::UIDrawContext& ctx) {
  engine::Painter& p = *ctx.painter;
  const engine::Vec2 c = ctx.rect.Center();
  const float r = std::min(ctx.rect.width, ctx.rect.height) * 0.5f;
  const engine::Color body = drawColor(ctx.alpha);
  engine::Color ink = engine::Color::Hex(0x0d0f16);
  ink.a *= ctx.alpha;
  engine::Color mc = markColor;
  mc.a *= ctx.alpha;
  const engine::Vec2 d = direction;
  // The direction turned a quarter turn, used to spread the pointer's base to both sides.
  const engine::Vec2 n{-d.y, d.x};
  // With r at 50 the badge's radius is 31, its rim reaches 35 and the pointer's tip 50.
  const float badge = r * 0.62f;
  // The pointer first, so the badge's rim cuts cleanly across its base.
  const engine::Vec2 tip = c + d * r;
  const engine::Vec2 outer[] = {tip + d * 0.0f, c + d * (badge * 0.2f) + n * (badge * 0.95f),
                                c + d * (badge * 0.2f) - n * (badge * 0.95f)};
  // The rim's tip lies at 1.12 r, slightly outside the rectangle's shorter half.
  const engine::Vec2 rim[] = {tip + d * (r * 0.12f), c + d * (badge * 0.1f) + n * (badge * 1.15f),
                              c + d * (badge * 0.1f) - n * (badge * 1.15f)};
  p.FillPolygon(rim, ink);
  p.FillPolygon(outer, body);
  p.FillCircle(c, badge + r * 0.08f, ink);
  p.FillCircle(c, badge, body);
  // Half the mark's size; even a corner at (m, m) is only 0.78 of the badge's radius from the
  // centre.
  const float m = badge * 0.55f;
  switch (mark) {
    case IndicatorMark::Enemy: {
      // Crossed blades.
      const engine::Vec2 a[] = {{c.x - m, c.y - m}, {c.x + m, c.y + m}};
      const engine::Vec2 b[] = {{c.x - m, c.y + m}, {c.x + m, c.y - m}};
      p.StrokePolyline(a, m * 0.32f, mc);
      p.StrokePolyline(b, m * 0.32f, mc);
      break;
    }
    case IndicatorMark::Defeat: {
      // A skull: the head, two eye holes, the jaw.
      p.FillCircle({c.x, c.y + m * 0.15f}, m * 0.8f, mc);
      // The jaw's top overlaps the head's lower edge, so no gap shows.
      p.FillRect({c.x - m * 0.45f, c.y - m * 0.85f, m * 0.9f, m * 0.5f}, mc);
      // The eyes are painted in the badge's colour to look like holes.
      p.FillCircle({c.x - m * 0.32f, c.y + m * 0.15f}, m * 0.22f, body);
      p.FillCircle({c.x + m * 0.32f, c.y + m * 0.15f}, m * 0.22f, body);
      break;
    }
    case IndicatorMark::Protect: {
      // A shield.
      const engine::Vec2 s[] = {{c.x - m * 0.8f, c.y + m * 0.8f}, {c.x + m * 0.8f, c.y + m * 0.8f},
                                {c.x + m * 0.7f, c.y - m * 0.1f}, {c.x, c.y - m * 0.95f},
                                {c.x - m * 0.7f, c.y - m * 0.1f}};
      p.FillPolygon(s, mc);
      break;
    }
  }
}

SIDEBRAWL_COMPONENT(IndicatorArrow);

}  // namespace game
