#pragma once
// The window's renderer: SDL_Renderer on the window (accelerated when the platform has
// it, SDL's software path otherwise); shapes go through SDL_RenderGeometry.
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderer final : public Renderer {
 public:
  // nullptr (with the reason logged) when SDL cannot draw into the window.
  static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, bool vsync = true);
  ~SdlRenderer() override;

  const char* name() const override { return "sdl"; }
  void OutputSize(int& width, int& height) const override;
  void Clear(Color color) override;
  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture) override;
  TextureId CreateAlphaTexture(int width, int height, const uint8_t* alpha) override;
  void DestroyTexture(TextureId texture) override;
  void SetClip(const Rect* windowPixels) override;
  void Present() override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  explicit SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
  SDL_Renderer* renderer_;
  std::vector<SDL_Texture*> textures_;  // id - 1
};

}  // namespace engine
