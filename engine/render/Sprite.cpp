#include "engine/render/Sprite.h"

#include <cmath>

#include "engine/render/Painter.h"

namespace engine {

Rect ShapeDef::LocalBounds() const {
  float x0, y0, x1, y1;
  switch (shape) {
    case SpriteShape::Circle:
    case SpriteShape::Ring:
      return {offset.x - radius, offset.y - radius, radius * 2, radius * 2};
    case SpriteShape::Polygon:
      if (points.empty()) return {offset.x, offset.y, 0, 0};
      x0 = x1 = points[0].x;
      y0 = y1 = points[0].y;
      for (Vec2 p : points) {
        p = Rotate(p, rotation);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
      return {offset.x + x0, offset.y + y0, x1 - x0, y1 - y0};
    default: {
      float hw = std::fabs(size.x) * 0.5f, hh = std::fabs(size.y) * 0.5f;
      if (rotation != 0.0f) {
        float c = std::fabs(std::cos(rotation * kDeg2Rad)), s = std::fabs(std::sin(rotation * kDeg2Rad));
        float w = hw * c + hh * s, h = hw * s + hh * c;
        hw = w, hh = h;
      }
      return {offset.x - hw, offset.y - hh, hw * 2, hh * 2};
    }
  }
}

Sprite Sprite::Box(Vec2 size, Vec2 offset) {
  Sprite s;
  s.shape = SpriteShape::Rect;
  s.size = size;
  s.offset = offset;
  return s;
}

Sprite Sprite::Rounded(Vec2 size, float cornerRadius, Vec2 offset) {
  Sprite s = Box(size, offset);
  s.shape = SpriteShape::RoundedRect;
  s.radius = cornerRadius;
  return s;
}

Sprite Sprite::Disc(float radius, Vec2 offset) {
  Sprite s;
  s.shape = SpriteShape::Circle;
  s.radius = radius;
  s.offset = offset;
  return s;
}

Sprite Sprite::Capsule(Vec2 size, Vec2 offset) {
  Sprite s = Box(size, offset);
  s.shape = SpriteShape::Capsule;
  return s;
}

Sprite Sprite::Poly(std::vector<Vec2> points) {
  Sprite s;
  s.shape = SpriteShape::Polygon;
  s.points = std::move(points);
  return s;
}

void DrawShape(Painter& p, const ShapeDef& s, Color color, float grow) {
  if (color.a <= 0.0f) return;
  Affine2 saved = p.transform();
  bool moved = s.rotation != 0.0f || s.offset.x != 0.0f || s.offset.y != 0.0f;
  if (moved) p.SetTransform(saved * Affine2::TRS(s.offset, s.rotation, {1, 1}));
  const float hw = std::fabs(s.size.x) * 0.5f + grow, hh = std::fabs(s.size.y) * 0.5f + grow;
  switch (s.shape) {
    case SpriteShape::Rect:
      p.FillRect({-hw, -hh, hw * 2, hh * 2}, color);
      break;
    case SpriteShape::RoundedRect:
      p.FillRoundedRect({-hw, -hh, hw * 2, hh * 2}, s.radius + grow, color);
      break;
    case SpriteShape::Circle:
      p.FillCircle({}, s.radius + grow, color);
      break;
    case SpriteShape::Ellipse:
      p.FillEllipse({-hw, -hh, hw * 2, hh * 2}, color);
      break;
    case SpriteShape::Capsule:
      if (hw >= hh) p.FillCapsule({-(hw - hh), 0}, {hw - hh, 0}, hh, color);
      else p.FillCapsule({0, -(hh - hw)}, {0, hh - hw}, hw, color);
      break;
    case SpriteShape::Polygon:
      if (grow > 0.0f) {
        p.FillPolygon(s.points, color);
        p.StrokePolyline(s.points, grow * 2.0f, color, true);
      } else {
        p.FillPolygon(s.points, color);
      }
      break;
    case SpriteShape::Ring:
      p.FillRing({}, std::max(0.0f, s.innerRadius - grow), s.radius + grow, color);
      break;
  }
  if (moved) p.SetTransform(saved);
}

}  // namespace engine
