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
  uint32_t rb = (dst & 0x00FF00FFu) * inv + srcRbTimesA + 0x00800080u;
  uint32_t ga = ((dst >> 8) & 0x00FF00FFu) * inv + srcGaTimesA + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  ga = ((ga + ((ga >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  return rb | (ga << 8);
}

inline void BlendPixel(uint32_t& dst, int r, int g, int b, int a) {
  if (a <= 0) return;
  if (a >= 255) {
    dst = Pack(r, g, b, 255);
    return;
  }
  uint32_t ua = uint32_t(a);
  dst = Blend(dst, (uint32_t(r) | (uint32_t(b) << 16)) * ua, (uint32_t(g) | (255u << 16)) * ua, 255u - ua);
}

// x where the edge p-q (p above q) crosses the row centre yc. The same edge always gets the
// same endpoints in the same order, so neighbours agree on it to the last bit.
inline float EdgeX(const Vertex& p, const Vertex& q, float yc) {
  float dy = q.y - p.y;
  if (dy == 0) return p.x;
  return p.x + (yc - p.y) * (q.x - p.x) / dy;
}

struct Plane {
  float a = 0, b = 0, c = 0;
  float At(float x, float y) const { return a * x + b * y + c; }
};

Plane MakePlane(const Vertex& v0, const Vertex& v1, const Vertex& v2, float f0, float f1, float f2, float invDet) {
  Plane p;
  p.a = ((f1 - f0) * (v2.y - v0.y) - (f2 - f0) * (v1.y - v0.y)) * invDet;
  p.b = ((f2 - f0) * (v1.x - v0.x) - (f1 - f0) * (v2.x - v0.x)) * invDet;
  p.c = f0 - p.a * v0.x - p.b * v0.y;
  return p;
}

bool SameColour(const Vertex& a, const Vertex& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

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
  clipX0_ = std::clamp(int(std::lround(r->x)), 0, width_);
  clipY0_ = std::clamp(int(std::lround(r->y)), 0, height_);
  clipX1_ = std::clamp(int(std::lround(r->x + r->width)), clipX0_, width_);
  clipY1_ = std::clamp(int(std::lround(r->y + r->height)), clipY0_, height_);
}

TextureId SoftwareRenderer::CreateAlphaTexture(int width, int height, const uint8_t* alpha) {
  AlphaTexture t;
  t.width = width;
  t.height = height;
  t.alpha.assign(alpha, alpha + size_t(width) * height);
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
  if (texture > 0 && texture <= textures_.size() && textures_[texture - 1].width > 0) tex = &textures_[texture - 1];
  const int n = static_cast<int>(v.size());
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    int i0 = idx[i], i1 = idx[i + 1], i2 = idx[i + 2];
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
    Triangle(v[i0], v[i1], v[i2], tex);
  }
}

void SoftwareRenderer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const AlphaTexture* tex) {
  if (!std::isfinite(a.x + a.y + b.x + b.y + c.x + c.y)) return;
  const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (std::fabs(det) < 1e-12f) return;
  const Vertex* s[3] = {&a, &b, &c};
  auto above = [](const Vertex* p, const Vertex* q) { return p->y < q->y || (p->y == q->y && p->x < q->x); };
  if (above(s[1], s[0])) std::swap(s[0], s[1]);
  if (above(s[2], s[1])) std::swap(s[1], s[2]);
  if (above(s[1], s[0])) std::swap(s[0], s[1]);
  const Vertex &v0 = *s[0], &v1 = *s[1], &v2 = *s[2];

  const int y0 = std::max(clipY0_, int(std::ceil(std::max(v0.y, -1e6f) - 0.5f)));
  const int y1 = std::min(clipY1_, int(std::ceil(std::min(v2.y, 1e6f) - 0.5f)));
  if (y0 >= y1) return;

  const bool flat = !tex && SameColour(a, b) && SameColour(b, c);
  Plane pr, pg, pb, pa, pu, pv;
  if (!flat) {
    float inv = 1.0f / det;
    pr = MakePlane(a, b, c, a.r, b.r, c.r, inv);
    pg = MakePlane(a, b, c, a.g, b.g, c.g, inv);
    pb = MakePlane(a, b, c, a.b, b.b, c.b, inv);
    pa = MakePlane(a, b, c, a.a, b.a, c.a, inv);
    if (tex) {
      pu = MakePlane(a, b, c, a.u * tex->width, b.u * tex->width, c.u * tex->width, inv);
      pv = MakePlane(a, b, c, a.v * tex->height, b.v * tex->height, c.v * tex->height, inv);
    }
  }
  const uint32_t fa = a.a, finv = 255u - fa;
  const uint32_t fRb = (uint32_t(a.r) | (uint32_t(a.b) << 16)) * fa, fGa = (uint32_t(a.g) | (255u << 16)) * fa;
  const uint32_t fOpaque = Pack(a.r, a.g, a.b, 255);

  auto* base = static_cast<uint8_t*>(surface_->pixels);
  for (int py = y0; py < y1; ++py) {
    const float yc = py + 0.5f;
    float xa = EdgeX(v0, v2, yc);
    float xb = yc < v1.y ? EdgeX(v0, v1, yc) : EdgeX(v1, v2, yc);
    float xl = std::clamp(std::min(xa, xb), -1e6f, 1e6f), xr = std::clamp(std::max(xa, xb), -1e6f, 1e6f);
    int px0 = std::max(clipX0_, int(std::ceil(xl - 0.5f)));
    int px1 = std::min(clipX1_, int(std::ceil(xr - 0.5f)));
    if (px0 >= px1) continue;
    auto* row = reinterpret_cast<uint32_t*>(base + size_t(py) * surface_->pitch);
    if (flat) {
      if (fa == 0) continue;
      if (fa == 255) std::fill(row + px0, row + px1, fOpaque);
      else
        for (int px = px0; px < px1; ++px) row[px] = Blend(row[px], fRb, fGa, finv);
      continue;
    }
    const float xc = px0 + 0.5f;
    float r = pr.At(xc, yc), g = pg.At(xc, yc), bl = pb.At(xc, yc), al = pa.At(xc, yc);
    float u = 0, vv = 0;
    if (tex) u = pu.At(xc, yc), vv = pv.At(xc, yc);
    for (int px = px0; px < px1; ++px) {
      float alpha = al;
      if (tex) {
        int tx = std::clamp(int(u), 0, tex->width - 1), ty = std::clamp(int(vv), 0, tex->height - 1);
        alpha *= tex->alpha[size_t(ty) * tex->width + tx] * (1.0f / 255.0f);
        u += pu.a;
        vv += pv.a;
      }
      auto ch = [](float f) { return std::clamp(int(f + 0.5f), 0, 255); };
      BlendPixel(row[px], ch(r), ch(g), ch(bl), ch(alpha));
      r += pr.a, g += pg.a, bl += pb.a, al += pa.a;
    }
  }
}

bool SoftwareRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  width = height = 0;
  if (!surface_) return false;
  width = width_;
  height = height_;
  rgba.resize(size_t(width_) * height_ * 4);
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
