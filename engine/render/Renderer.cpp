/*
 * Base defaults shared by the backends: pixel readback that fails with a zero size, and a glyph
 * cache built on first use.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Font.h"

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::ReadPixels(std::vector<uint8_t>&, int& width, int& height) {
  width = height = 0;
  return false;
}

TextCache& Renderer::textCache() {
  if (!textCache_) textCache_ = std::make_unique<TextCache>(*this);
  return *textCache_;
}

void Renderer::ReleaseTextCache() { textCache_.reset(); }

}  // namespace engine
