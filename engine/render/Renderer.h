#pragma once
// The drawing backend: coloured (optionally textured) triangles in window pixels, y down
// from the top-left corner. Backends: SdlRenderer (the window), SoftwareRenderer (an
// offscreen SDL_Surface, for screenshots without a display) and NullRenderer (headless
// runs and tests: counts, draws nothing). Shapes and text are built on top by Painter.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Laid out like SDL_Vertex so the window backend hands batches to SDL without a copy.
struct Vertex {
  float x = 0, y = 0;             // window pixels
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;             // texture coordinates in 0..1 (ignored without a texture)
};

// 0 means "no texture".
using TextureId = uint32_t;

struct RenderStats {
  int drawCalls = 0;   // batches submitted (the null backend: primitives it was asked for)
  int triangles = 0;
  int primitives = 0;  // Painter shapes and texts
};

class TextCache;

class Renderer {
 public:
  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  virtual const char* name() const = 0;
  // Size of the target in pixels.
  virtual void OutputSize(int& width, int& height) const = 0;
  // Fills the whole target, clip or not.
  virtual void Clear(Color color) = 0;
  // Triangles given by index triples into `vertices`; blended over what is there (alpha blending).
  virtual void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture) = 0;
  // An alpha mask (one byte a pixel, rows top to bottom) drawn as white with that alpha,
  // tinted by the vertex colours. Glyph atlases use it.
  virtual TextureId CreateAlphaTexture(int width, int height, const uint8_t* alpha) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  // Limits drawing to a rectangle in window pixels (x, y the top-left corner); nullptr for none.
  virtual void SetClip(const Rect* windowPixels) = 0;
  // Shows the frame (window backend); others do nothing.
  virtual void Present() {}
  // The frame drawn so far as RGBA rows, top to bottom. False when the backend has no pixels.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  // Backends that scan convex polygons themselves (faster than triangles in software) say so;
  // FillConvex then gets every convex shape Painter draws: an outline in window pixels,
  // anti-aliased over a one-pixel band centred on the edge.
  virtual bool fillsConvexPolygons() const { return false; }
  virtual void FillConvex(std::span<const Vec2> points, Color color) {
    (void)points;
    (void)color;
  }
  // True for the null backend: Painter then skips building geometry and only counts.
  virtual bool drawsNothing() const { return false; }

  const RenderStats& stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }
  RenderStats& mutableStats() { return stats_; }

  // Glyph atlases belong to the renderer that holds their textures.
  TextCache& textCache();

 protected:
  // Backends call this first in their destructor: the atlases give their textures back
  // while the backend still exists.
  void ReleaseTextCache();

  RenderStats stats_;

 private:
  std::unique_ptr<TextCache> textCache_;
};

}  // namespace engine
