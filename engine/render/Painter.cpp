/*
 * Turns shapes and text into coloured, optionally textured triangles and hands them to the
 * renderer in batches. The drawing calls pass through Counted, convert their points to pixels with
 * the current transform, and feed the pixel-space helpers for convex fills, loose triangles and
 * strokes. Those append to a shared vertex and index list, which Flush sends when the texture or
 * clip changes, when the list grows long, or when the painter is destroyed. Smooth edges come from
 * a fringe of vertices whose alpha falls to zero.
 */
#include "engine/render/Painter.h"

#include <cmath>

#include "engine/render/Font.h"

namespace engine {
namespace {

// Tested before a shape is added, so a batch can exceed 65536 indices by the size of one shape.
constexpr size_t kFlushIndices = 1 << 16;
constexpr float kFringe = 1.0f;  // anti-aliasing fringe width, pixels

// Adding a half rounds to nearest: 0.5 becomes 128. Clamping first keeps out-of-range colours from
// wrapping.
uint8_t ToByte(float v) { return static_cast<uint8_t>(mathf::Clamp01(v) * 255.0f + 0.5f); }

// An alphaScale of 0 keeps the colour but makes the vertex transparent, which is how the fringe
// fades without darkening.
Vertex MakeVertex(Vec2 p, const Color& c, float alphaScale = 1.0f, float u = 0, float v = 0) {
  return {p.x, p.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alphaScale), u, v};
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum. The sign gives the winding: (0,0), (1,0), (1,1), (0,1) yields +1, and the same
// points reversed yield -1.
float SignedArea(std::span<const Vec2> p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

// Checks that all corners turn the same way. Corners that are almost straight have no reliable
// sign and are skipped.
bool IsConvex(std::span<const Vec2> p) {
  const size_t n = p.size();
  if (n < 4) return true;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
    if (std::fabs(c) < 1e-6f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

// Accepts either winding, and counts points on an edge as inside, so an ear touching another
// corner is refused.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Ear clipping for simple polygons; O(n^2), fine for authored outlines.
void Triangulate(std::span<const Vec2> p, std::vector<int>& out) {
  const int n = static_cast<int>(p.size());
  std::vector<int> idx(n);
  bool ccw = SignedArea(p) > 0;
  // Indices are put in positive winding, because the corner test below treats a positive turn as
  // convex.
  for (int i = 0; i < n; ++i) idx[i] = ccw ? i : n - 1 - i;
  int guard = 0;
  // Each pass removes one corner or leaves the loop, and the guard bounds the passes as well.
  while (idx.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    const int m = static_cast<int>(idx.size());
    for (int i = 0; i < m; ++i) {
      int i0 = idx[(i + m - 1) % m], i1 = idx[i], i2 = idx[(i + 1) % m];
      Vec2 a = p[i0], b = p[i1], c = p[i2];
      // Zero is refused along with negative turns, since a straight corner would give a triangle
      // with no area.
      if (Cross(b - a, c - b) <= 0) continue;  // reflex corner
      bool empty = true;
      for (int j : idx)
        if (j != i0 && j != i1 && j != i2 && PointInTriangle(p[j], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {i0, i1, i2});
      idx.erase(idx.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple after all: draw what was found
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
}

// Drops repeated points (they have no edge normal).
void Dedupe(std::vector<Vec2>& p, bool closed) {
  // Compacts in place, comparing with the last point kept rather than the last one read, so a run
  // of tiny steps cannot slip through. The threshold is a squared distance: 0.001 px apart.
  size_t w = 0;
  for (size_t i = 0; i < p.size(); ++i)
    if (w == 0 || (p[i] - p[w - 1]).SqrLength() > 1e-6f) p[w++] = p[i];
  p.resize(w);
  // In a closed outline the last point also meets the first, and a repeat there would leave a
  // closing edge without direction.
  if (closed) while (p.size() > 1 && (p.front() - p.back()).SqrLength() <= 1e-6f) p.pop_back();
}

}  // namespace

Painter::Painter(Renderer& renderer) : renderer_(&renderer) {
  vertices_.reserve(4096);
  indices_.reserve(8192);
}

Painter::~Painter() {
  Flush();
  // Otherwise the renderer would keep a clip left pushed by this painter.
  if (!clips_.empty()) renderer_->SetClip(nullptr);
}

void Painter::SetTransform(const Affine2& toPixels) { transform_ = toPixels; }

// Square root of the determinant, the average scale over both axes: 2 by 8 gives 4. The absolute
// value allows for transforms that flip an axis.
float Painter::PixelScale() const {
  return std::sqrt(std::fabs(transform_.a * transform_.d - transform_.b * transform_.c));
}

// Returns true when the caller should stop because the renderer draws nothing. Shapes that hand
// over to another public call do so before calling this, so they are counted once.
bool Painter::Counted() {
  auto& s = renderer_->mutableStats();
  ++s.primitives;
  if (renderer_->drawsNothing()) {
    ++s.drawCalls;
    return true;
  }
  return false;
}

int Painter::SegmentsFor(float radius, float sweepDeg) const {
  float r = std::fabs(radius) * PixelScale();
  float fraction = std::min(std::fabs(sweepDeg) / 360.0f, 1.0f);
  int full;
  if (r <= 1.0f) full = 8;
  else {
    // Chords within 0.4 px of the true arc: the fringe hides the rest.
    float step = 2.0f * std::acos(std::max(0.0f, 1.0f - 0.4f / r));
    full = static_cast<int>(std::ceil(2.0f * kPi / step));
  }
  full = std::clamp(full, 8, 512);
  return std::max(2, static_cast<int>(std::ceil(full * fraction)));
}

void Painter::AppendCircle(std::vector<Vec2>& out, Vec2 center, float radius, float startDeg, float sweepDeg) const {
  int n = SegmentsFor(radius, sweepDeg);
  bool full = std::fabs(sweepDeg) >= 360.0f;
  // An arc needs both its ends, hence one more point than segments. A full circle leaves out the
  // last point because it would repeat the first.
  int count = full ? n : n + 1;
  float start = startDeg * kDeg2Rad, step = sweepDeg * kDeg2Rad / n;
  // Rotating one vector by the step is as exact as calling sin and cos for each point here.
  const float cs = std::cos(step), sn = std::sin(step);
  float x = std::cos(start) * radius, y = std::sin(start) * radius;
  for (int i = 0; i < count; ++i) {
    out.push_back(transform_.Apply({center.x + x, center.y + y}));
    // The new x waits in a temporary because y still needs the old one.
    float nx = x * cs - y * sn;
    y = x * sn + y * cs;
    x = nx;
  }
}

void Painter::UseTexture(TextureId texture) {
  if (texture != batchTexture_) {
    // Queued triangles must go out under the texture they were built for.
    Flush();
    batchTexture_ = texture;
  }
}

// Call this before reading vertices_.size() as the base index: a flush here empties the list, and
// indices built on the old base would point past its end.
void Painter::Reserve(size_t, size_t) {
  if (indices_.size() > kFlushIndices) Flush();
}

void Painter::Flush() {
  if (indices_.empty()) {
    // Vertices without indices draw nothing and are dropped.
    vertices_.clear();
    return;
  }
  auto& s = renderer_->mutableStats();
  ++s.drawCalls;
  s.triangles += static_cast<int>(indices_.size() / 3);
  renderer_->DrawTriangles(vertices_, indices_, batchTexture_);
  vertices_.clear();
  indices_.clear();
}

// A convex outline in pixels, filled with a fan and ringed by a fringe that fades to
// transparent, so edges look smooth on every backend.
void Painter::FillConvexPx(std::span<const Vec2> pts, Color c) {
  // Works on a copy because Dedupe edits the list. Callers pass scratch_ or their own points, so
  // this buffer must stay separate from scratch_.
  scratch2_.assign(pts.begin(), pts.end());
  Dedupe(scratch2_, true);
  const size_t n = scratch2_.size();
  if (n < 3) return;
  // A backend that fills polygons itself gets the outline directly, without fan or fringe, as a
  // draw call of its own.
  if (renderer_->fillsConvexPolygons()) {
    Flush();  // keeps the drawing order
    auto& s = renderer_->mutableStats();
    ++s.drawCalls;
    renderer_->FillConvex(scratch2_, c);
    return;
  }
  UseTexture(0);
  Reserve(n * 2, n * 9);
  const auto& p = scratch2_;
  // Flips the normals when the winding is negative, so they point outwards either way.
  float orient = SignedArea(p) >= 0 ? 1.0f : -1.0f;
  const int base = static_cast<int>(vertices_.size());
  Vec2 prevN;
  {
    Vec2 d = (p[0] - p[n - 1]).Normalized();
    prevN = Vec2{d.y, -d.x} * orient;
  }
  for (size_t i = 0; i < n; ++i) {
    Vec2 d = (p[(i + 1) % n] - p[i]).Normalized();
    Vec2 nextN = Vec2{d.y, -d.x} * orient;
    Vec2 dm = (prevN + nextN) * 0.5f;
    float len2 = dm.SqrLength();
    // Dividing the averaged normal by its squared length gives the corner offset that keeps both
    // edges at full distance. At a right angle (0.5, -0.5) has squared length 0.5 and becomes (1,
    // -1). The cap of 16 limits the offset to length 4 at sharp corners.
    if (len2 > 1e-6f) dm *= std::min(1.0f / len2, 16.0f);
    // Half the fringe lies inside the outline and half outside, so the shape keeps its apparent
    // size.
    dm *= kFringe * 0.5f;
    // Vertices go in pairs, the solid inner one at an even offset and the transparent outer one
    // after it. The index arithmetic below relies on that.
    vertices_.push_back(MakeVertex(p[i] - dm, c));
    vertices_.push_back(MakeVertex(p[i] + dm, c, 0.0f));
    prevN = nextN;
  }
  for (size_t i = 1; i + 1 < n; ++i)
    indices_.insert(indices_.end(), {base, base + int(i) * 2, base + int(i + 1) * 2});
  // Two triangles per edge join the inner ring to the outer one; the modulo closes the loop.
  for (size_t i = 0; i < n; ++i) {
    int a = base + int(i) * 2, b = base + int((i + 1) % n) * 2;
    indices_.insert(indices_.end(), {a, b, b + 1, a, b + 1, a + 1});
  }
}

// Adds no fringe. FillPolygon and FillPie stroke the outline afterwards to soften it.
void Painter::FillTrianglesPx(std::span<const Vec2> px, std::span<const int> tris, Color c) {
  UseTexture(0);
  Reserve(px.size(), tris.size());
  const int base = static_cast<int>(vertices_.size());
  for (Vec2 p : px) vertices_.push_back(MakeVertex(p, c));
  for (int i : tris) indices_.push_back(base + i);
}

// A polyline in pixels: a solid core with a fading fringe on both sides.
void Painter::StrokePx(std::span<const Vec2> pts, float widthPx, Color c, bool closed) {
  widths_.assign(pts.size(), widthPx);
  colors_.assign(pts.size(), c);
  // Copied because StrokeVaryingPx clears widths_ and colors_ before reading the spans it was
  // given.
  std::vector<float> w = widths_;
  std::vector<Color> col = colors_;
  StrokeVaryingPx(pts, w, col, closed);
}

void Painter::StrokeVaryingPx(std::span<const Vec2> pts, std::span<const float> widthsPx,
                              std::span<const Color> colors, bool closed) {
  // Repeated points have no direction: drop them with their width and colour.
  scratch2_.clear();
  widths_.clear();
  colors_.clear();
  for (size_t i = 0; i < pts.size(); ++i) {
    if (!scratch2_.empty() && (pts[i] - scratch2_.back()).SqrLength() <= 1e-6f) continue;
    scratch2_.push_back(pts[i]);
    // A list shorter than the points repeats its last entry, so one width or colour serves the
    // whole line. Both lists must be non-empty when there are points.
    widths_.push_back(widthsPx[std::min(i, widthsPx.size() - 1)]);
    colors_.push_back(colors[std::min(i, colors.size() - 1)]);
  }
  if (closed)
    while (scratch2_.size() > 1 && (scratch2_.front() - scratch2_.back()).SqrLength() <= 1e-6f) {
      // The three lists are trimmed together to keep their indices matched.
      scratch2_.pop_back();
      widths_.pop_back();
      colors_.pop_back();
    }
  const size_t n = scratch2_.size();
  if (n < 2) return;
  // Two points cannot enclose anything; closing them would draw the same segment twice.
  if (closed && n < 3) closed = false;
  UseTexture(0);
  Reserve(n * 4, n * 18);
  const auto& p = scratch2_;
  const size_t segs = closed ? n : n - 1;
  auto segNormal = [&](size_t i) {
    Vec2 d = (p[(i + 1) % n] - p[i]).Normalized();
    return Vec2{d.y, -d.x};
  };
  const int base = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < n; ++i) {
    float widthPx = std::max(widths_[i], 0.0f);
    float alphaScale = 1.0f;
    // A width of 0.25 is drawn one pixel wide at a quarter of the alpha.
    if (widthPx < kFringe) {  // hairlines fade rather than thin below a pixel
      alphaScale = widthPx / kFringe;
      widthPx = kFringe;
    }
    // Half the solid width. For a 3 px line this is 1, with the fringe reaching out to 2, so the
    // half-transparent point falls at 1.5 on each side.
    const float core = (widthPx - kFringe) * 0.5f;
    Vec2 dm;
    // The ends of an open line have one neighbouring segment, so its normal is used as it stands
    // and the end is cut square.
    if (!closed && i == 0) dm = segNormal(0);
    else if (!closed && i == n - 1) dm = segNormal(n - 2);
    else {
      Vec2 n0 = segNormal((i + n - 1) % n), n1 = segNormal(i);
      dm = (n0 + n1) * 0.5f;
      float len2 = dm.SqrLength();
      // Same corner offset as in FillConvexPx, but capped to length 2. When the line doubles back
      // the normals cancel out, and the next segment's normal is used instead.
      dm = len2 > 1e-6f ? dm * std::min(1.0f / len2, 4.0f) : n1;
    }
    const Color& c = colors_[i];
    // Four vertices across the line, in the order transparent, solid, solid, transparent.
    vertices_.push_back(MakeVertex(p[i] + dm * (core + kFringe), c, 0.0f));
    vertices_.push_back(MakeVertex(p[i] + dm * core, c, alphaScale));
    vertices_.push_back(MakeVertex(p[i] - dm * core, c, alphaScale));
    vertices_.push_back(MakeVertex(p[i] - dm * (core + kFringe), c, 0.0f));
  }
  for (size_t i = 0; i < segs; ++i) {
    int a = base + int(i) * 4, b = base + int((i + 1) % n) * 4;
    // The four rows form three bands, fringe, core and fringe, each of two triangles: 18 indices
    // per segment.
    for (int k = 0; k < 3; ++k)
      indices_.insert(indices_.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
  }
}

void Painter::StrokeStrip(std::span<const Vec2> points, std::span<const float> widths, std::span<const Color> colors,
                          bool closed) {
  // Rejecting empty lists here protects the size() - 1 lookups below and in StrokeVaryingPx.
  if (points.size() < 2 || widths.empty() || colors.empty() || Counted()) return;
  std::vector<Vec2> px;
  std::vector<float> w;
  px.reserve(points.size());
  w.reserve(points.size());
  const float scale = PixelScale();
  for (size_t i = 0; i < points.size(); ++i) {
    px.push_back(transform_.Apply(points[i]));
    w.push_back(widths[std::min(i, widths.size() - 1)] * scale);
  }
  StrokeVaryingPx(px, w, colors, closed);
}

void Painter::FillRect(Rect r, Color c) {
  if (Counted()) return;
  // Transforming the four corners lets a rotated or flipped rectangle work, and FillConvexPx copes
  // with either winding.
  Vec2 px[4] = {transform_.Apply({r.x, r.y}), transform_.Apply({r.x + r.width, r.y}),
                transform_.Apply({r.x + r.width, r.y + r.height}), transform_.Apply({r.x, r.y + r.height})};
  FillConvexPx(px, c);
}

void Painter::FillRoundedRect(Rect r, float radius, Color c) {
  // Half the shorter side is the most that fits: a 100 by 20 rectangle with radius 30 gets 10 and
  // ends in half circles.
  radius = std::min(std::fabs(radius), std::min(std::fabs(r.width), std::fabs(r.height)) * 0.5f);
  // Corners under half a pixel would not show. FillRect does its own counting, so this comes
  // before Counted.
  if (radius * PixelScale() < 0.5f) {
    FillRect(r, c);
    return;
  }
  if (Counted()) return;
  // Normalises a negative size for the corner sums below: x 10 with width -4 becomes x 6 with
  // width 4.
  if (r.width < 0) { r.x += r.width; r.width = -r.width; }
  if (r.height < 0) { r.y += r.height; r.height = -r.height; }
  scratch_.clear();
  float x0 = r.x + radius, x1 = r.x + r.width - radius, y0 = r.y + radius, y1 = r.y + r.height - radius;
  // Four quarter arcs with increasing angles make one continuous outline. The straight sides are
  // the gaps between one arc's end and the next one's start.
  AppendCircle(scratch_, {x1, y0}, radius, 270, 90);
  AppendCircle(scratch_, {x1, y1}, radius, 0, 90);
  AppendCircle(scratch_, {x0, y1}, radius, 90, 90);
  AppendCircle(scratch_, {x0, y0}, radius, 180, 90);
  FillConvexPx(scratch_, c);
}

void Painter::FillCircle(Vec2 center, float radius, Color c) {
  if (radius <= 0 || Counted()) return;
  scratch_.clear();
  AppendCircle(scratch_, center, radius, 0, 360);
  FillConvexPx(scratch_, c);
}

void Painter::FillEllipse(Rect r, Color c) {
  if (Counted()) return;
  scratch_.clear();
  Vec2 center = r.Center();
  float rx = std::fabs(r.width) * 0.5f, ry = std::fabs(r.height) * 0.5f;
  // Uses the larger radius, so the long side of a flat ellipse is still smooth.
  int n = SegmentsFor(std::max(rx, ry), 360);
  for (int i = 0; i < n; ++i) {
    float t = 2.0f * kPi * i / n;
    scratch_.push_back(transform_.Apply({center.x + rx * std::cos(t), center.y + ry * std::sin(t)}));
  }
  FillConvexPx(scratch_, c);
}

void Painter::FillCapsule(Vec2 a, Vec2 b, float radius, Color c) {
  if (radius <= 0) return;
  Vec2 d = b - a;
  // With both ends in the same place there is no direction to take an angle from.
  if (d.SqrLength() < 1e-10f) {
    FillCircle(a, radius, c);
    return;
  }
  if (Counted()) return;
  float angle = std::atan2(d.y, d.x) * kRad2Deg;
  scratch_.clear();
  // Half a turn around b, then half a turn around a. For a horizontal capsule with b on the right,
  // the arcs run from -90 to 90 and from 90 to 270 degrees.
  AppendCircle(scratch_, b, radius, angle - 90, 180);
  AppendCircle(scratch_, a, radius, angle + 90, 180);
  FillConvexPx(scratch_, c);
}

void Painter::FillPolygon(std::span<const Vec2> points, Color c) {
  if (points.size() < 3 || Counted()) return;
  std::vector<Vec2> px;
  px.reserve(points.size());
  for (Vec2 p : points) px.push_back(transform_.Apply(p));
  Dedupe(px, true);
  // Distinct points can merge once scaled down to pixels, so the count is checked again.
  if (px.size() < 3) return;
  if (IsConvex(px)) {
    FillConvexPx(px, c);
    return;
  }
  std::vector<int> tris;
  // Concave outlines cannot be filled as a fan, which would spill outside them.
  Triangulate(px, tris);
  FillTrianglesPx(px, tris, c);
  StrokePx(px, kFringe, c, true);  // the fringe the fan would have had
}

void Painter::FillPie(Vec2 center, float radius, float startDegrees, float sweepDegrees, Color c) {
  if (radius <= 0 || std::fabs(sweepDegrees) < 1e-3f) return;
  if (std::fabs(sweepDegrees) >= 360.0f) {
    FillCircle(center, radius, c);
    return;
  }
  if (Counted()) return;
  scratch_.clear();
  // The centre comes first, so it is index 0 in the fan below, and the outline passes through it.
  scratch_.push_back(transform_.Apply(center));
  AppendCircle(scratch_, center, radius, startDegrees, sweepDegrees);
  // Up to a half turn the slice is convex and can take the ordinary fill with its fringe.
  if (std::fabs(sweepDegrees) <= 180.0f) {
    FillConvexPx(scratch_, c);
    return;
  }
  // Wider than a half turn the slice is not convex, but every edge is visible from the centre.
  std::vector<int> tris;
  for (int i = 1; i + 1 < static_cast<int>(scratch_.size()); ++i) tris.insert(tris.end(), {0, i, i + 1});
  std::vector<Vec2> px = scratch_;
  FillTrianglesPx(px, tris, c);
  StrokePx(px, kFringe, c, true);
}

void Painter::FillRing(Vec2 center, float innerRadius, float outerRadius, Color c) {
  if (outerRadius <= 0 || outerRadius <= innerRadius) return;
  if (innerRadius <= 0) {
    FillCircle(center, outerRadius, c);
    return;
  }
  if (Counted()) return;
  float mid = (innerRadius + outerRadius) * 0.5f;
  scratch_.clear();
  AppendCircle(scratch_, center, mid, 0, 360);
  std::vector<Vec2> px = scratch_;
  StrokePx(px, (outerRadius - innerRadius) * PixelScale(), c, true);
}

void Painter::StrokePolyline(std::span<const Vec2> points, float width, Color c, bool closed) {
  if (points.size() < 2 || Counted()) return;
  std::vector<Vec2> px;
  px.reserve(points.size());
  for (Vec2 p : points) px.push_back(transform_.Apply(p));
  StrokePx(px, width * PixelScale(), c, closed);
}

// The renderer blends the corner colours across the two triangles. No fringe is added, so the
// edges are not softened.
void Painter::FillGradientRect(Rect r, Color top, Color bottom) {
  if (Counted()) return;
  UseTexture(0);
  Reserve(4, 6);
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back(MakeVertex(transform_.Apply({r.x, r.y}), top));
  vertices_.push_back(MakeVertex(transform_.Apply({r.x + r.width, r.y}), top));
  vertices_.push_back(MakeVertex(transform_.Apply({r.x + r.width, r.y + r.height}), bottom));
  vertices_.push_back(MakeVertex(transform_.Apply({r.x, r.y + r.height}), bottom));
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Adds up advances and kerning in font units and scales once at the end. The result is the widest
// line and the line count times the line height, so a trailing newline adds a line.
Vec2 Painter::MeasureText(std::string_view text, float pixelSize) const {
  const FontFace* face = Fonts::Get(weight_);
  if (!face || text.empty()) return {};
  float scale = face->EmScale(pixelSize);
  float widest = 0, line = 0;
  int lines = 1, prev = 0;
  for (size_t i = 0; i < text.size();) {
    int cp = NextCodepoint(text, i);
    if (cp == '\n') {
      widest = std::max(widest, line);
      line = 0;
      // Forgetting the previous character keeps kerning from reaching across the line break.
      prev = 0;
      ++lines;
      continue;
    }
    line += face->Kern(prev, cp) + face->Advance(cp);
    prev = cp;
  }
  widest = std::max(widest, line);
  return {widest * scale, lines * face->lineHeight() * scale};
}

void Painter::Text(std::string_view text, Vec2 position, float pixelSize, Color c, TextAlign align) {
  if (text.empty() || pixelSize <= 0 || Counted()) return;
  const FontFace* face = Fonts::Get(weight_);
  if (!face) return;
  const float screenPx = pixelSize * PixelScale();
  if (screenPx < 1.0f) return;
  // The size on screen picks the atlas, so zoomed text is baked near the size at which it appears.
  const GlyphAtlas* atlas = renderer_->textCache().Get(weight_, GlyphBucket(screenPx));
  if (!atlas) return;
  UseTexture(atlas->texture);
  const float scale = face->EmScale(pixelSize);
  // Makes up for the gap between wanted and baked size: 50 units from a 52 px atlas gives about
  // 0.96.
  const float k = pixelSize / atlas->bucket;  // caller units per baked pixel
  const bool axisAligned = transform_.b == 0 && transform_.c == 0;
  const float iw = 1.0f / atlas->width, ih = 1.0f / atlas->height;
  // The position is the top of the first line, while glyph offsets are measured from the baseline.
  float baseline = position.y + face->ascent() * scale;
  size_t lineStart = 0;
  while (lineStart <= text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    float pen = position.x;
    // Lines are aligned one by one, with position.x as their centre or right edge.
    if (align != TextAlign::Left) {
      float w = MeasureText(line, pixelSize).x;
      pen -= align == TextAlign::Center ? w * 0.5f : w;
    }
    int prev = 0;
    for (size_t i = 0; i < line.size();) {
      int cp = NextCodepoint(line, i);
      pen += face->Kern(prev, cp) * scale;
      prev = cp;
      const stbtt_packedchar* g = atlas->Find(cp);
      if (!g) g = atlas->Find('?');
      // Characters with an empty box, such as spaces, add no triangles but still move the pen
      // below.
      if (g && g->x1 > g->x0) {
        Vec2 q0{pen + g->xoff * k, baseline + g->yoff * k};
        Vec2 q1{pen + g->xoff2 * k, baseline + g->yoff2 * k};
        Vec2 p00 = transform_.Apply(q0), p10 = transform_.Apply({q1.x, q0.y});
        Vec2 p11 = transform_.Apply(q1), p01 = transform_.Apply({q0.x, q1.y});
        if (axisAligned) {  // whole pixels keep small text crisp
          // One shift, taken from the first corner, moves all four corners, so the glyph keeps its
          // size.
          Vec2 snap{std::round(p00.x) - p00.x, std::round(p00.y) - p00.y};
          p00 += snap, p10 += snap, p11 += snap, p01 += snap;
        }
        // May flush in mid-text. The batch texture stays set, and base is read afterwards.
        Reserve(4, 6);
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back(MakeVertex(p00, c, 1, g->x0 * iw, g->y0 * ih));
        vertices_.push_back(MakeVertex(p10, c, 1, g->x1 * iw, g->y0 * ih));
        vertices_.push_back(MakeVertex(p11, c, 1, g->x1 * iw, g->y1 * ih));
        vertices_.push_back(MakeVertex(p01, c, 1, g->x0 * iw, g->y1 * ih));
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
      pen += face->Advance(cp) * scale;
    }
    baseline += face->lineHeight() * scale;
    // Steps over the newline. On the last line this goes past the end of the text and stops the
    // loop.
    lineStart = lineEnd + 1;
  }
}

void Painter::PushClip(Rect windowPixels) {
  // Shapes already queued belong under the previous clip.
  Flush();
  if (!clips_.empty()) {
    const Rect& t = clips_.back();
    float x0 = std::max(t.x, windowPixels.x), y0 = std::max(t.y, windowPixels.y);
    float x1 = std::min(t.x + t.width, windowPixels.x + windowPixels.width);
    float y1 = std::min(t.y + t.height, windowPixels.y + windowPixels.height);
    // A nested clip can only shrink the area: 0 to 100 with 50 to 150 leaves 50 to 100. Rectangles
    // that do not overlap give zero size rather than a negative one.
    windowPixels = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(windowPixels);
  renderer_->SetClip(&clips_.back());
}

void Painter::PopClip() {
  if (clips_.empty()) return;
  // Sends what was drawn inside the clip before the outer one, or none, is restored.
  Flush();
  clips_.pop_back();
  renderer_->SetClip(clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace engine
