#pragma once
// Draws into an offscreen SDL_Surface (RGBA, 8 bits a channel) with a scanline
// rasterizer of our own: screenshots and headless captures need no display. Pixel
// centres are sampled and shared edges are owned by one triangle only, so translucent
// shapes built of several triangles blend without seams.
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Surface;

namespace engine {

class SoftwareRenderer final : public Renderer {
 public:
  SoftwareRenderer(int width, int height);
  ~SoftwareRenderer() override;

  const char* name() const override { return "software"; }
  void OutputSize(int& width, int& height) const override;
  void Clear(Color color) override;
  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture) override;
  TextureId CreateAlphaTexture(int width, int height, const uint8_t* alpha) override;
  void DestroyTexture(TextureId texture) override;
  void SetClip(const Rect* windowPixels) override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  bool fillsConvexPolygons() const override { return true; }
  void FillConvex(std::span<const Vec2> points, Color color) override;

  SDL_Surface* surface() const { return surface_; }
  // RGBA of one pixel (tests).
  Color PixelAt(int x, int y) const;

 private:
  struct AlphaTexture {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
  };
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const AlphaTexture* tex);

  SDL_Surface* surface_ = nullptr;
  int width_, height_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_, clipY1_;
  std::vector<AlphaTexture> textures_;  // id - 1
  struct HalfPlane {
    float nx, ny, c, invNx;  // inside distance nx * x + ny * y + c, pixels
    float ymin, ymax;        // the edge's rows, widened by the reach of a sharp corner
  };
  std::vector<HalfPlane> planes_;
  std::vector<const HalfPlane*> active_;
  std::vector<float> rowDist_, rowStep_;
  std::vector<uint32_t> order_;
};

}  // namespace engine
