/*
 * Builds shape definitions, measures them and draws them through a Painter. The factory functions
 * set just the fields their shape needs and leave the rest at their defaults. LocalBounds gives an
 * axis-aligned box that includes offset and rotation but not the grow that DrawShape can add.
 * DrawShape puts offset and rotation into the painter's transform, draws in the shape's own
 * coordinates and restores the transform afterwards.
 */
#include "engine/render/Sprite.h"

#include <cmath>

#include "engine/render/Painter.h"

namespace engine {

Rect ShapeDef::LocalBounds() const {
  float x0, y0, x1, y1;
  switch (shape) {
    case SpriteShape::Circle:
    case SpriteShape::Ring:
      // Rotation is left out because turning a circle or ring about its centre changes nothing.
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
        // Half extents of the box around a turned rectangle: a 4 by 2 one at 90 degrees has c = 0
        // and s = 1, giving hw = 1 and hh = 2. Shapes with rounded ends lie within that rectangle,
        // so the box holds them too.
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

// The convex outline pushed out by `by` with mitred corners; false when not convex.
static bool OffsetConvex(const std::vector<Vec2>& pts, float by, std::vector<Vec2>& out) {
  const size_t n = pts.size();
  if (n < 3) return false;
  float area = 0;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n], c = pts[(i + 2) % n];
    area += a.x * b.y - b.x * a.y;
    // The cross product of successive edges tells which way the corner turns. Mixed signs mean a
    // concave outline and send DrawShape to its stroke; nearly straight corners have no say.
    float cr = (b - a).x * (c - b).y - (b - a).y * (c - b).x;
    if (std::fabs(cr) < 1e-9f) continue;
    int sg = cr > 0 ? 1 : -1;
    if (sign && sg != sign) return false;
    sign = sg;
  }
  const float orient = area >= 0 ? 1.0f : -1.0f;
  out.clear();
  for (size_t i = 0; i < n; ++i) {
    Vec2 d0 = (pts[i] - pts[(i + n - 1) % n]).Normalized(), d1 = (pts[(i + 1) % n] - pts[i]).Normalized();
    Vec2 n0 = Vec2{d0.y, -d0.x} * orient, n1 = Vec2{d1.y, -d1.x} * orient;
    Vec2 dm = (n0 + n1) * 0.5f;
    float len2 = dm.SqrLength();
    // Dividing the mean normal by its squared length moves both edges out by exactly `by`. At a
    // square corner the mean is (0.5, 0.5), its squared length 0.5 and the factor 2, giving (1,
    // 1). The cap of 9 keeps a sharp corner within three times `by`; normals that cancel out fall
    // back to n1.
    dm = len2 > 1e-6f ? dm * std::min(1.0f / len2, 9.0f) : n1;
    out.push_back(pts[i] + dm * by);
  }
  return true;
}

void DrawShape(Painter& p, const ShapeDef& s, Color color, float grow) {
  if (color.a <= 0.0f) return;
  Affine2 saved = p.transform();
  bool moved = s.rotation != 0.0f || s.offset.x != 0.0f || s.offset.y != 0.0f;
  if (moved) p.SetTransform(saved * Affine2::TRS(s.offset, s.rotation, {1, 1}));
  // Negative sizes draw like positive ones, and grow is added on every side, so the full width
  // rises by twice its value.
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
      // The longer side sets the axis and the shorter one the radius: half extents 3 and 1 give
      // end centres at -2 and 2 with radius 1. Equal sides collapse to a circle.
      if (hw >= hh) p.FillCapsule({-(hw - hh), 0}, {hw - hh, 0}, hh, color);
      else p.FillCapsule({0, -(hh - hw)}, {0, hh - hw}, hw, color);
      break;
    case SpriteShape::Polygon:
      if (grow > 0.0f) {
        std::vector<Vec2> grown;
        if (OffsetConvex(s.points, grow, grown)) {
          p.FillPolygon(grown, color);
        } else {  // concave: a stroke along the edge covers the outer band
          p.FillPolygon(s.points, color);
          p.StrokePolyline(s.points, grow * 2.0f, color, true);
        }
      } else {
        p.FillPolygon(s.points, color);
      }
      break;
    case SpriteShape::Ring:
      // A ring grows both ways, so its hole shrinks and closes at 0 instead of going negative.
      p.FillRing({}, std::max(0.0f, s.innerRadius - grow), s.radius + grow, color);
      break;
  }
  if (moved) p.SetTransform(saved);
}

}  // namespace engine
