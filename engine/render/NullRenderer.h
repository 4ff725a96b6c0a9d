#pragma once
// The renderer of headless runs and tests: draws nothing, builds no geometry, and counts
// what it was asked for (stats().drawCalls is one per shape or text).
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  NullRenderer(int width = 1280, int height = 720) : width_(width), height_(height) {}
  ~NullRenderer() override { ReleaseTextCache(); }

  const char* name() const override { return "null"; }
  void OutputSize(int& width, int& height) const override {
    width = width_;
    height = height_;
  }
  void Clear(Color) override { ++clears_; }
  void DrawTriangles(std::span<const Vertex>, std::span<const int>, TextureId) override {}
  TextureId CreateAlphaTexture(int, int, const uint8_t*) override { return ++nextTexture_; }
  void DestroyTexture(TextureId) override {}
  void SetClip(const Rect*) override {}
  bool drawsNothing() const override { return true; }

  int clears() const { return clears_; }

 private:
  int width_, height_;
  int clears_ = 0;
  TextureId nextTexture_ = 0;
};

}  // namespace engine
