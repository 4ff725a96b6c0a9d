/*
 * Rasterizes triangles and convex polygons on the CPU, row by row, into a 32-bit SDL surface,
 * limited to a clip rectangle that stays inside the target. DrawTriangles checks the indices and
 * passes each triple to Triangle, which samples pixel centres with hard edges, while FillConvex
 * works out edge coverage itself. Both finish in the same integer blending, with the source colour
 * multiplied by alpha once for solid runs. When the surface could not be created, drawing calls
 * return without effect and ReadPixels fails. FillConvex keeps its scratch vectors as members to
 * reuse their memory between calls.
 */
#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Memory order R, G, B, A (SDL_PIXELFORMAT_RGBA32), read as a little-endian word.
inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | (g << 8) | (b << 16) | (a << 24); }

// src over dst, with alpha a in 0..255; rb and ga lanes two at a time, divided by 255 exactly.
inline uint32_t Blend(uint32_t dst, uint32_t srcRbTimesA, uint32_t srcGaTimesA, uint32_t inv) {
  // Each 8-bit channel sits in a 16-bit lane, so one multiply serves two channels. With inv = 255
  // - a a lane peaks at 255 * 255 + 128 = 65153 and cannot carry into its neighbour. Adding 128
  // and then folding in the high byte gives the rounded division by 255: 32640 becomes 32768, plus
  // 128 is 32896, shifted down is 128.
  uint32_t rb = (dst & 0x00FF00FFu) * inv + srcRbTimesA + 0x00800080u;
  uint32_t ga = ((dst >> 8) & 0x00FF00FFu) * inv + srcGaTimesA + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  ga = ((ga + ((ga >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  return rb | (ga << 8);
}

inline void BlendPixel(uint32_t& dst, int r, int g, int b, int a) {
  if (a <= 0) return;
  // Besides being a shortcut, the two early returns absorb alpha that rounding pushed outside
  // 0..255, which would make 255 - ua wrap around.
  if (a >= 255) {
    dst = Pack(r, g, b, 255);
    return;
  }
  uint32_t ua = uint32_t(a);
  // The source's alpha lane counts as 255, so drawing over an opaque pixel leaves it opaque at any
  // a.
  dst = Blend(dst, (uint32_t(r) | (uint32_t(b) << 16)) * ua, (uint32_t(g) | (255u << 16)) * ua, 255u - ua);
}

// A value varying linearly across a triangle: a is its change per pixel to the right, b per pixel
// down. Rows evaluate At once and then add a for each pixel.
struct Plane {
  float a = 0, b = 0, c = 0;
  float At(float x, float y) const { return a * x + b * y + c; }
};

// Solves for the plane through three vertex values. invDet must come from the same vertices in the
// same order, or the signs flip. Corners (0, 0), (10, 0), (0, 10) with values 0, 100, 0 have
// determinant 100 and give a = 10, b = 0, c = 0.
Plane MakePlane(const Vertex& v0, const Vertex& v1, const Vertex& v2, float f0, float f1, float f2, float invDet) {
  Plane p;
  p.a = ((f1 - f0) * (v2.y - v0.y) - (f2 - f0) * (v1.y - v0.y)) * invDet;
  p.b = ((f2 - f0) * (v1.x - v0.x) - (f1 - f0) * (v2.x - v0.x)) * invDet;
  p.c = f0 - p.a * v0.x - p.b * v0.y;
  return p;
}


}  // namespace

// Members initialise in declaration order, so the clip limits can copy width_ and height_ only
// while the header declares those first.
SoftwareRenderer::SoftwareRenderer(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), clipX1_(width_), clipY1_(height_) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) Log::Error("Cannot create a {}x{} drawing surface: {}", width_, height_, SDL_GetError());
  else Clear(Color::Black());
}

SoftwareRenderer::~SoftwareRenderer() {
  ReleaseTextCache();
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareRenderer::OutputSize(int& width, int& height) const {
  width = width_;
  height = height_;
}

void SoftwareRenderer::Clear(Color c) {
  if (!surface_) return;
  auto byte = [](float v) { return uint32_t(mathf::Clamp01(v) * 255.0f + 0.5f); };
  uint32_t px = Pack(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  for (int y = 0; y < height_; ++y) {
    // Rows are reached through the pitch, because SDL may pad them beyond width_ * 4 bytes.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch);
    std::fill(row, row + width_, px);
  }
}

void SoftwareRenderer::SetClip(const Rect* r) {
  if (!r) {
    clipX0_ = clipY0_ = 0;
    clipX1_ = width_;
    clipY1_ = height_;
    return;
  }
  // The edges are rounded, not the size, so rectangles that share an edge clip without a gap or
  // overlap: x 10.4 with width 5.4 covers columns 10 to 15.
  clipX0_ = std::clamp(int(std::lround(r->x)), 0, width_);
  clipY0_ = std::clamp(int(std::lround(r->y)), 0, height_);
  // Clamping from clipX0_ upwards turns a negative width or a rectangle off the target into an
  // empty clip, never a reversed one.
  clipX1_ = std::clamp(int(std::lround(r->x + r->width)), clipX0_, width_);
  clipY1_ = std::clamp(int(std::lround(r->y + r->height)), clipY0_, height_);
}

TextureId SoftwareRenderer::CreateAlphaTexture(int width, int height, const uint8_t* alpha) {
  AlphaTexture t;
  t.width = width;
  t.height = height;
  t.alpha.assign(alpha, alpha + size_t(width) * height);
  // A width of 0 marks a slot emptied by DestroyTexture; filling it again leaves the ids of the
  // other textures valid.
  for (size_t i = 0; i < textures_.size(); ++i)
    if (textures_[i].width == 0) {
      textures_[i] = std::move(t);
      return TextureId(i + 1);
    }
  textures_.push_back(std::move(t));
  return TextureId(textures_.size());
}

void SoftwareRenderer::DestroyTexture(TextureId id) {
  if (id > 0 && id <= textures_.size()) textures_[id - 1] = {};
}

void SoftwareRenderer::DrawTriangles(std::span<const Vertex> v, std::span<const int> idx, TextureId texture) {
  if (!surface_) return;
  const AlphaTexture* tex = nullptr;
  // An unknown or destroyed id leaves tex null, and the triangles are drawn in their vertex
  // colours alone.
  if (texture > 0 && texture <= textures_.size() && textures_[texture - 1].width > 0) tex = &textures_[texture - 1];
  const int n = static_cast<int>(v.size());
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    int i0 = idx[i], i1 = idx[i + 1], i2 = idx[i + 2];
    // A triple that points outside the vertices is dropped by itself; the rest of the batch still
    // draws.
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
    Triangle(v[i0], v[i1], v[i2], tex);
  }
}

namespace {

// ceil for values already clamped to the target's range (cheaper than std::ceil per row).
inline int CeilInt(float v) {
  // Conversion to int truncates towards zero, which is already the ceiling for negative values:
  // 2.1 goes to 2 and is raised to 3, while -0.5 goes to 0 and stays.
  int i = int(v);
  return i + (v > float(i) ? 1 : 0);
}

// One edge from its upper to its lower end. The same edge always gets the same endpoints
// in the same order, so neighbouring triangles agree on it to the last bit.
struct Edge {
  float x, y, slope;
  // A horizontal edge gets slope 0 instead of a division by zero.
  Edge(const Vertex& p, const Vertex& q) : x(p.x), y(p.y), slope(q.y != p.y ? (q.x - p.x) / (q.y - p.y) : 0.0f) {}
  float At(float yc) const { return x + (yc - y) * slope; }
};

}  // namespace

// Sorts the corners from top to bottom, then spans each row between the long edge and whichever
// short edge the row crosses. Winding does not matter. Three inner loops share the work: a single
// colour and alpha is filled directly, a single colour with varying alpha steps only the alpha,
// and everything else steps all channels.
void SoftwareRenderer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const AlphaTexture* tex) {
  // One NaN or infinite coordinate makes the whole sum non-finite, so a single test covers all six
  // before any is converted to int.
  if (!std::isfinite(a.x + a.y + b.x + b.y + c.x + c.y)) return;
  const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  // Corners on one line enclose no area and would make 1 / det blow up.
  if (std::fabs(det) < 1e-12f) return;
  const Vertex* s[3] = {&a, &b, &c};
  // Ties in y are broken by x, so level corners also sort the same way in both triangles that
  // share them.
  auto above = [](const Vertex* p, const Vertex* q) { return p->y < q->y || (p->y == q->y && p->x < q->x); };
  if (above(s[1], s[0])) std::swap(s[0], s[1]);
  if (above(s[2], s[1])) std::swap(s[1], s[2]);
  if (above(s[1], s[0])) std::swap(s[0], s[1]);
  const Vertex &v0 = *s[0], &v1 = *s[1], &v2 = *s[2];

  // A row belongs to the triangle when its centre lies from v0.y up to but not including v2.y:
  // corners at 1.2 and 3.7 give rows 1 to 3. The clamp must come before CeilInt, since a huge
  // float does not fit an int.
  const int y0 = std::max(clipY0_, CeilInt(std::clamp(v0.y, -1.0f, float(height_) + 1) - 0.5f));
  const int y1 = std::min(clipY1_, CeilInt(std::clamp(v2.y, -1.0f, float(height_) + 1) - 0.5f));
  if (y0 >= y1) return;

  const bool sameRgb = a.r == b.r && a.g == b.g && a.b == b.b && b.r == c.r && b.g == c.g && b.b == c.b;
  const bool flat = !tex && sameRgb && a.a == b.a && b.a == c.a;
  Plane pr, pg, pb, pa, pu, pv;
  if (!flat) {
    float inv = 1.0f / det;
    if (!sameRgb) {
      pr = MakePlane(a, b, c, a.r, b.r, c.r, inv);
      pg = MakePlane(a, b, c, a.g, b.g, c.g, inv);
      pb = MakePlane(a, b, c, a.b, b.b, c.b, inv);
    } else {
      // With a and b left at 0 these planes are constant, so the textured loop can step them like
      // any others.
      pr.c = a.r, pg.c = a.g, pb.c = a.b;
    }
    pa = MakePlane(a, b, c, a.a, b.a, c.a, inv);
    if (tex) {
      pu = MakePlane(a, b, c, a.u * tex->width, b.u * tex->width, c.u * tex->width, inv);
      pv = MakePlane(a, b, c, a.v * tex->height, b.v * tex->height, c.v * tex->height, inv);
    }
  }
  const uint32_t fa = a.a, finv = 255u - fa;
  const uint32_t fRb = (uint32_t(a.r) | (uint32_t(a.b) << 16)) * fa, fGa = (uint32_t(a.g) | (255u << 16)) * fa;
  const uint32_t fOpaque = Pack(a.r, a.g, a.b, 255);
  if (flat && fa == 0) return;

  const Edge longEdge(v0, v2), topEdge(v0, v1), bottomEdge(v1, v2);
  const float cx0 = float(clipX0_), cx1 = float(clipX1_);
  auto* base = static_cast<uint8_t*>(surface_->pixels);
  const int pitch = surface_->pitch;
  for (int py = y0; py < y1; ++py) {
    const float yc = py + 0.5f;
    float xa = longEdge.At(yc);
    float xb = yc < v1.y ? topEdge.At(yc) : bottomEdge.At(yc);
    // Taking off 0.5 turns positions into pixel indices by centre: a span from 2.3 to 5.6 fills
    // pixels 2 to 5. The left end counts and the right does not, so a centre exactly on a shared
    // edge is drawn once. The min and max allow the middle corner on either side.
    float xl = std::max(std::min(xa, xb) - 0.5f, cx0), xr = std::min(std::max(xa, xb) - 0.5f, cx1);
    // The negated test also skips the row when a limit is NaN.
    if (!(xl < xr)) continue;
    int px0 = CeilInt(xl), px1 = std::min(clipX1_, CeilInt(xr));
    if (px0 >= px1) continue;
    auto* row = reinterpret_cast<uint32_t*>(base + size_t(py) * pitch);
    if (flat) {
      if (fa == 255)
        for (int px = px0; px < px1; ++px) row[px] = fOpaque;
      else
        for (int px = px0; px < px1; ++px) row[px] = Blend(row[px], fRb, fGa, finv);
      continue;
    }
    const float xc = px0 + 0.5f;
    float al = pa.At(xc, yc);
    if (sameRgb && !tex) {  // anti-aliasing fringes: one colour, fading alpha
      const int r = a.r, g = a.g, bl = a.b;
      for (int px = px0; px < px1; ++px, al += pa.a) BlendPixel(row[px], r, g, bl, int(al + 0.5f));
      continue;
    }
    float r = pr.At(xc, yc), g = pg.At(xc, yc), bl = pb.At(xc, yc);
    float u = 0, vv = 0;
    if (tex) u = pu.At(xc, yc), vv = pv.At(xc, yc);
    for (int px = px0; px < px1; ++px) {
      float alpha = al;
      if (tex) {  // bilinear, so text drawn off its baked size stays smooth
        // Texel centres lie at half units, so half is taken off before splitting: u = 3.75 becomes
        // 3.25, which is texel 3 with weight 0.25 towards texel 4.
        float fu = u - 0.5f, fv = vv - 0.5f;
        int x0 = int(std::floor(fu)), y0 = int(std::floor(fv));
        float ax = fu - x0, ay = fv - y0;
        auto texel = [&](int x, int y) {
          // Neighbours past the border repeat the edge texel, which keeps the reads inside the
          // mask.
          x = std::clamp(x, 0, tex->width - 1), y = std::clamp(y, 0, tex->height - 1);
          return float(tex->alpha[size_t(y) * tex->width + x]);
        };
        float top = texel(x0, y0) + (texel(x0 + 1, y0) - texel(x0, y0)) * ax;
        float bottom = texel(x0, y0 + 1) + (texel(x0 + 1, y0 + 1) - texel(x0, y0 + 1)) * ax;
        alpha *= (top + (bottom - top) * ay) * (1.0f / 255.0f);
        u += pu.a;
        vv += pv.a;
      }
      // Stepping can drift slightly past the ends of the range, and Pack and Blend would let an
      // oversized channel spill into the next.
      auto ch = [](float f) { return std::clamp(int(f + 0.5f), 0, 255); };
      BlendPixel(row[px], ch(r), ch(g), ch(bl), ch(alpha));
      r += pr.a, g += pg.a, bl += pb.a, al += pa.a;
    }
  }
}

// Convex polygons are scanned row by row from their edges' half-planes: pixels half a
// pixel or more inside every edge are solid, the band within half a pixel of an edge gets
// coverage from its distance to the nearest edge. One pass a row, however many edges.
void SoftwareRenderer::FillConvex(std::span<const Vec2> pts, Color color) {
  const size_t n = pts.size();
  if (!surface_ || n < 3) return;
  float area = 0, ymin = pts[0].y, ymax = pts[0].y;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 &p = pts[i], &q = pts[(i + 1) % n];
    // Shoelace sum, twice the signed area. Its sign gives the winding, which orient uses to make
    // every edge normal point inwards.
    area += p.x * q.y - q.x * p.y;
    ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  }
  if (!std::isfinite(area) || std::fabs(area) < 1e-9f) return;
  const float orient = area > 0 ? 1.0f : -1.0f;
  planes_.clear();
  active_.resize(n);
  rowDist_.resize(n);
  rowStep_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 d = pts[(i + 1) % n] - pts[i];
    float len = d.Length();
    // Repeated points have no direction and would divide by a near-zero length.
    if (len < 1e-6f) continue;
    float nx = -d.y / len * orient, ny = d.x / len * orient;
    // Only edges near a row shape its span and its edge pixels; 2 px covers the corner
    // band of anything but needle-sharp spikes.
    const float reach = 2.0f;
    float ey0 = std::min(pts[i].y, pts[(i + 1) % n].y) - reach, ey1 = std::max(pts[i].y, pts[(i + 1) % n].y) + reach;
    // c makes the distance 0 on the edge itself. In a square from (0, 0) to (8, 8) the right edge
    // gets nx = -1 and c = 8, so a centre at x 7.5 is 0.5 inside. An invNx of 0 marks an edge so
    // level that its distance is taken as constant along a row.
    planes_.push_back({nx, ny, -(nx * pts[i].x + ny * pts[i].y), std::fabs(nx) > 1e-6f ? 1.0f / nx : 0.0f, ey0, ey1});
  }
  auto byte = [](float v) { return int(mathf::Clamp01(v) * 255.0f + 0.5f); };
  const int cr = byte(color.r), cg = byte(color.g), cb = byte(color.b), ca = byte(color.a);
  if (ca == 0) return;
  const uint32_t fRb = (uint32_t(cr) | (uint32_t(cb) << 16)) * uint32_t(ca);
  const uint32_t fGa = (uint32_t(cg) | (255u << 16)) * uint32_t(ca);
  const uint32_t finv = 255u - uint32_t(ca), opaque = Pack(cr, cg, cb, 255);

  // The soft band reaches half a pixel beyond the outline, so the rows are widened by that much at
  // both ends.
  const int y0 = std::max(clipY0_, CeilInt(std::clamp(ymin - 0.5f, -1.0f, float(height_) + 1) - 0.5f));
  const int y1 = std::min(clipY1_, CeilInt(std::clamp(ymax + 0.5f, -1.0f, float(height_) + 1) - 0.5f));
  const float cx0 = float(clipX0_), cx1 = float(clipX1_);
  auto* base = static_cast<uint8_t*>(surface_->pixels);
  order_.resize(planes_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = uint32_t(i);
  // Sorted by first row, edges can join the active list through one index that only moves forward.
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return planes_[a].ymin < planes_[b].ymin; });
  size_t nextEdge = 0, nActive = 0;
  for (int py = y0; py < y1; ++py) {
    const float yc = py + 0.5f;
    // Where the row's pixel centres are at least -0.5 (touched) and +0.5 (solid) inside every edge.
    float outL = -1e9f, outR = 1e9f, inL = -1e9f, inR = 1e9f;
    bool empty = false;
    // Edges enter the active list by their top row and leave after their bottom one.
    while (nextEdge < order_.size() && planes_[order_[nextEdge]].ymin <= yc) active_[nActive++] = &planes_[order_[nextEdge++]];
    // A finished edge is overwritten by the last active one, and e stays put because that edge
    // still needs its own test. Order is free here, as rows only take minima and maxima.
    for (size_t e = 0; e < nActive;)
      if (active_[e]->ymax < yc) active_[e] = active_[--nActive];
      else ++e;
    // With no edge the limits would keep their huge starting values and the row would fill across
    // the whole clip.
    if (nActive == 0) continue;
    const HalfPlane* const* act = active_.data();
    for (size_t e = 0; e < nActive; ++e) {
      const HalfPlane& h = *act[e];
      float k = h.ny * yc + h.c;
      if (h.invNx == 0.0f) {
        // A level edge either leaves the whole row untouched, or, closer than half a pixel, rules
        // out a solid run.
        if (k < -0.5f) empty = true;
        if (k < 0.5f) inL = 1e9f;
        continue;
      }
      // Solves nx * x + k for -0.5 and +0.5, the x where the row enters the soft band and where it
      // becomes solid. Edges with positive nx bound the row on the left, others on the right, and
      // the tightest limit wins.
      float xo = (-0.5f - k) * h.invNx, xi = (0.5f - k) * h.invNx;
      if (h.nx > 0) outL = std::max(outL, xo), inL = std::max(inL, xi);
      else outR = std::min(outR, xo), inR = std::min(inR, xi);
    }
    if (empty) continue;
    float l = std::max(outL - 0.5f, cx0), r = std::min(outR - 0.5f, cx1);
    if (!(l < r)) continue;
    const int px0 = CeilInt(l), px1 = std::min(clipX1_, CeilInt(r));
    // Starting the run empty at px1 sends a row without a solid part entirely through the first
    // edgePixel loop.
    int s0 = px1, s1 = px1;  // the solid run
    if (inL < inR) {
      // For an upright shape from x 2.25 to 6.25 the touched pixels are 2 to 6 and the solid ones
      // 3 to 5. Pixel 2 then gets coverage 0.75 and pixel 6 gets 0.25. The clamp keeps the solid
      // run inside the touched span.
      float sl = std::clamp(inL - 0.5f, float(px0), float(px1)), sr = std::clamp(inR - 0.5f, float(px0), float(px1));
      if (sl < sr) s0 = CeilInt(sl), s1 = CeilInt(sr);
    }
    auto* row = reinterpret_cast<uint32_t*>(base + size_t(py) * surface_->pitch);
    // Each active edge's distance at the row's first pixel, stepped by nx a pixel.
    float* dist = rowDist_.data();
    float* step = rowStep_.data();
    for (size_t e = 0; e < nActive; ++e) {
      // The extra 0.5 turns distance into coverage: a centre on the edge gets 0.5, one half a
      // pixel inside gets 1.
      dist[e] = act[e]->nx * (px0 + 0.5f) + act[e]->ny * yc + act[e]->c + 0.5f;
      step[e] = act[e]->nx;
    }
    auto edgePixel = [&](int px) {
      // The offset is multiplied out instead of accumulated, because the right fringe starts after
      // the skipped solid run.
      const float off = float(px - px0);
      float d = 1e9f;
      for (size_t e = 0; e < nActive; ++e) d = std::min(d, dist[e] + step[e] * off);
      float cover = d < 0.0f ? 0.0f : (d > 1.0f ? 1.0f : d);
      BlendPixel(row[px], cr, cg, cb, int(ca * cover + 0.5f));
    };
    for (int px = px0; px < s0; ++px) edgePixel(px);
    if (ca == 255)
      for (int px = s0; px < s1; ++px) row[px] = opaque;
    else
      for (int px = s0; px < s1; ++px) row[px] = Blend(row[px], fRb, fGa, finv);
    for (int px = std::max(s1, s0); px < px1; ++px) edgePixel(px);
  }
}

bool SoftwareRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  width = height = 0;
  if (!surface_) return false;
  width = width_;
  height = height_;
  rgba.resize(size_t(width_) * height_ * 4);
  // Copied row by row because the output is tightly packed while the surface's pitch may include
  // padding.
  for (int y = 0; y < height_; ++y)
    std::memcpy(rgba.data() + size_t(y) * width_ * 4, static_cast<uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch,
                size_t(width_) * 4);
  return true;
}

Color SoftwareRenderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  auto* p = static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch + size_t(x) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace engine
