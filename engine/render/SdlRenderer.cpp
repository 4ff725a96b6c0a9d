/*
 * Forwards the drawing interface to an SDL_Renderer that the object owns from Create until its
 * destructor. Texture ids are one-based positions in textures_; a destroyed texture leaves a null
 * slot that a later creation fills, so the other ids never shift. The destructor releases glyph
 * textures first, then whatever the table still holds, then the SDL renderer they all depend on.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// DrawTriangles reinterprets Vertex arrays as SDL_Vertex, so a change to either layout must stop
// the build here instead of garbling geometry.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, bool vsync) {
  if (!window) return nullptr;
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::Error("Cannot create a renderer for the window: {}", SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) Log::Info("Drawing with SDL renderer \"{}\"", info.name);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r));
}

SdlRenderer::~SdlRenderer() {
  ReleaseTextCache();
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::OutputSize(int& width, int& height) const {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 1;
}

void SdlRenderer::Clear(Color c) {
  auto byte = [](float v) { return Uint8(mathf::Clamp01(v) * 255.0f + 0.5f); };
  SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawTriangles(std::span<const Vertex> v, std::span<const int> idx, TextureId texture) {
  // Id 0, an id past the table and a destroyed one all end as null, which SDL draws in plain
  // vertex colours.
  SDL_Texture* tex = texture > 0 && texture <= textures_.size() ? textures_[texture - 1] : nullptr;
  SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(v.data()), int(v.size()), idx.data(),
                     int(idx.size()));
}

TextureId SdlRenderer::CreateAlphaTexture(int width, int height, const uint8_t* alpha) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    Log::Error("Cannot create a {}x{} texture: {}", width, height, SDL_GetError());
    return 0;
  }
  std::vector<uint32_t> pixels(size_t(width) * height);
  // White in the low three bytes and the mask in the top one: a mask value of 128 gives
  // 0x80FFFFFF, which a little-endian machine stores as R, G, B, A.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x00FFFFFFu | (uint32_t(alpha[i]) << 24);
  SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // glyphs drawn off their baked size stay smooth
  for (size_t i = 0; i < textures_.size(); ++i)
    if (!textures_[i]) {
      textures_[i] = t;
      return TextureId(i + 1);
    }
  textures_.push_back(t);
  return TextureId(textures_.size());
}

void SdlRenderer::DestroyTexture(TextureId id) {
  if (id > 0 && id <= textures_.size() && textures_[id - 1]) {
    SDL_DestroyTexture(textures_[id - 1]);
    // The null marks the slot as free for CreateAlphaTexture and keeps the destructor from
    // destroying the texture again.
    textures_[id - 1] = nullptr;
  }
}

void SdlRenderer::SetClip(const Rect* r) {
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect c{int(std::lround(r->x)), int(std::lround(r->y)), int(std::lround(r->width)), int(std::lround(r->height))};
  SDL_RenderSetClipRect(renderer_, &c);
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

bool SdlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  OutputSize(width, height);
  rgba.resize(size_t(width) * height * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    Log::Error("Cannot read the frame back: {}", SDL_GetError());
    // OutputSize has already filled in the size, so it is reset to match what the base class
    // reports on failure.
    width = height = 0;
    return false;
  }
  return true;
}

}  // namespace engine
