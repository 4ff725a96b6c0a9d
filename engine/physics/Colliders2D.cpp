/*
 * Turns the fields of each collider kind into the circles, convex polygons and edges that Box2D
 * can simulate. Each BuildPieces maps its points into the body frame first and then applies the
 * size checks, so a shape is judged at its scaled size. Boxes and polygons end in AddConvex, round
 * parts in AddCircle, and both drop input they cannot use without reporting it. A collider may
 * therefore yield no pieces at all.
 */
#include "engine/physics/Colliders2D.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kMinExtent = 0.005f;  // metres; thinner pieces are dropped, Box2D cannot use them

// Takes the longer of the two mapped axes, since a circle cannot become an ellipse. Mirroring has
// no effect: a scale of (-2, 1) gives 2.
float MaxScale(const Affine2& m) {
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  float sy = std::sqrt(m.c * m.c + m.d * m.d);
  return std::max(sx, sy);
}

// Positive when o, a, b turn counter-clockwise, negative when clockwise, 0 on a line. (0,0),
// (1,0), (0,1) gives 1, twice the triangle's area.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum: positive for counter-clockwise points, so a unit square gives 1 or -1 depending on
// its order.
float SignedArea(const Vec2* p, int n) {
  float area = 0.0f;
  for (int i = 0; i < n; ++i) {
    const Vec2& a = p[i];
    const Vec2& b = p[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

// Adds a convex piece of up to 8 points, or nothing when it is too thin to simulate
// (Box2D cannot take such pieces; bad content must not reach it).
void AddConvex(const Vec2* pts, int n, std::vector<ShapePiece>& out) {
  // Eight is the size of ShapePiece::points, so a longer list would write past its end.
  if (n < 3 || n > 8) return;
  ShapePiece p;
  p.kind = ShapePiece::Polygon;
  for (int i = 0; i < n; ++i) {
    Vec2 v = pts[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    bool near = false;  // Box2D welds points closer than this; drop them first
    for (int k = 0; k < p.count && !near; ++k) near = Vec2::Distance(p.points[k], v) < kMinExtent;
    if (!near) p.points[p.count++] = v;
  }
  // Welding may have left fewer than 3 points. The area is taken without its sign because mirrored
  // pieces run clockwise, and the negated test also drops a NaN area.
  if (p.count < 3 || !(std::fabs(SignedArea(p.points, p.count)) >= kMinExtent * kMinExtent)) return;
  out.push_back(p);
}

void AddCircle(Vec2 center, float radius, std::vector<ShapePiece>& out) {
  if (!(radius >= kMinExtent) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) return;
  ShapePiece p;
  p.kind = ShapePiece::Circle;
  p.count = 1;
  p.points[0] = center;
  p.radius = radius;
  out.push_back(p);
}

void AddBox(const Affine2& m, Vec2 center, Vec2 half, std::vector<ShapePiece>& out) {
  // Each corner is mapped on its own, so rotation and skew carry over. With zero width the corners
  // weld into two points and AddConvex drops the box.
  Vec2 c[4] = {m.Apply(center + Vec2{-half.x, -half.y}), m.Apply(center + Vec2{half.x, -half.y}),
               m.Apply(center + Vec2{half.x, half.y}), m.Apply(center + Vec2{-half.x, half.y})};
  AddConvex(c, 4, out);
}

// Convex here means that the corners turn the same way, in either direction, so a mirrored outline
// passes too. Nearly straight corners have no reliable sign and are ignored.
bool IsConvex(const std::vector<Vec2>& p) {
  const size_t n = p.size();
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Points on the border count as inside, so an ear touched by another vertex is not cut.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple polygon (counter-clockwise) into triangles.
void Triangulate(std::vector<Vec2> p, std::vector<ShapePiece>& out) {
  // The tests below need counter-clockwise order, and a mirrored scale reverses it.
  if (SignedArea(p.data(), static_cast<int>(p.size())) < 0) std::reverse(p.begin(), p.end());
  int guard = static_cast<int>(p.size() * p.size());
  while (p.size() > 3 && guard-- > 0) {
    const size_t n = p.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;  // reflex corner
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        if (InTriangle(p[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      Vec2 tri[3] = {a, b, c};
      AddConvex(tri, 3, out);
      // Removing the tip joins its neighbours a and c. Indices have shifted, so the search starts
      // again on the smaller outline; an L of 6 points takes 3 such cuts and leaves the last
      // triangle for the line after the loop.
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-intersecting outline: keep what was clipped
  }
  if (p.size() == 3) AddConvex(p.data(), 3, out);
}

}  // namespace

void BoxCollider2D::BuildPieces(const Affine2& m, std::vector<ShapePiece>& out) const {
  AddBox(m, offset_, {std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f}, out);
}

void CircleCollider2D::BuildPieces(const Affine2& m, std::vector<ShapePiece>& out) const {
  AddCircle(m.Apply(offset_), std::fabs(radius_) * MaxScale(m), out);
}

void CapsuleCollider2D::BuildPieces(const Affine2& m, std::vector<ShapePiece>& out) const {
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float w = std::fabs(size_.x), h = std::fabs(size_.y);
  float across = vertical ? w : h, along = vertical ? h : w;
  float r = across * 0.5f;
  float scale = MaxScale(m);
  // No straight part is left, so one circle as wide as the capsule stands in: a vertical 2 by 1
  // gives radius 1.
  if (along <= across) {
    AddCircle(m.Apply(offset_), r * scale, out);
    return;
  }
  // A vertical 1 by 2 capsule has r 0.5 and reach 0.5: circles at 0.5 above and below the offset
  // and a 1 by 1 box between them, 2 high in total.
  float reach = along * 0.5f - r;  // from the centre to each end circle's centre
  Vec2 axis = vertical ? Vec2{0, reach} : Vec2{reach, 0};
  AddCircle(m.Apply(offset_ + axis), r * scale, out);
  AddCircle(m.Apply(offset_ - axis), r * scale, out);
  AddBox(m, offset_, vertical ? Vec2{r, reach} : Vec2{reach, r}, out);
}

void PolygonCollider2D::BuildPieces(const Affine2& m, std::vector<ShapePiece>& out) const {
  if (points_.size() < 3) return;
  std::vector<Vec2> p;
  p.reserve(points_.size());
  for (Vec2 v : points_) p.push_back(m.Apply(v + offset_));
  // Tested on the mapped points. A convex outline of 9 points is over the limit and becomes up to
  // 7 triangles.
  if (p.size() <= 8 && IsConvex(p))
    AddConvex(p.data(), static_cast<int>(p.size()), out);
  else
    Triangulate(std::move(p), out);
}

void EdgeCollider2D::BuildPieces(const Affine2& m, std::vector<ShapePiece>& out) const {
  // Written as i + 1 so an empty list does not wrap below zero. The chain stays open: 4 points
  // give at most 3 edges, and the last is not joined to the first.
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    Vec2 a = m.Apply(points_[i] + offset_), b = m.Apply(points_[i + 1] + offset_);
    float length = Vec2::Distance(a, b);
    if (!(length >= kMinExtent) || !std::isfinite(length)) continue;
    ShapePiece p;
    p.kind = ShapePiece::Edge;
    p.count = 2;
    p.points[0] = a;
    p.points[1] = b;
    out.push_back(p);
  }
}

SIDEBRAWL_COMPONENT(BoxCollider2D);
SIDEBRAWL_COMPONENT(CircleCollider2D);
SIDEBRAWL_COMPONENT(CapsuleCollider2D);
SIDEBRAWL_COMPONENT(PolygonCollider2D);
SIDEBRAWL_COMPONENT(EdgeCollider2D);

}  // namespace engine
