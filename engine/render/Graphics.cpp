/*
 * Owns the current renderer and ties it to the application loop. Start chooses a renderer,
 * installs it through Use and hooks the two frame callbacks: the first passes the output size to
 * Viewport, the second copies the frame if wanted and presents it. Drawing code asks
 * frameRenderer, which returns null while frames are being skipped. SaveScreenshot takes the
 * copied window frame, or reads the renderer directly after drawing the scene if it has to.
 */
#include "engine/render/Graphics.h"

#include <stb_image_write.h>

#include <vector>

#include "engine/core/AppLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Viewport.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {
namespace {

struct GraphicsState {
  std::unique_ptr<Renderer> renderer;
  bool keepLastFrame = false;
  bool isWindow = false;
  bool drawEveryFrame = true;
  std::vector<uint8_t> lastFrame;
  int lastWidth = 0, lastHeight = 0;
  // Held here so that Stop can disconnect the frame callbacks.
  Connection before, after;
};

GraphicsState& G() {
  static GraphicsState g;
  return g;
}

void BeforeFrame(float) {
  auto& g = G();
  if (!g.renderer) return;
  int w, h;
  // Asked again before each frame, so a resized window reaches Viewport before anything is laid
  // out or drawn.
  g.renderer->OutputSize(w, h);
  Viewport::SetWindowSize(w, h);
  if (Scene* scene = SceneManager::activeScene()) scene->System<RenderSystem>();
}

void AfterFrame() {
  auto& g = G();
  if (!g.renderer) return;
  // A window's back buffer is gone once presented, so its frames are copied while they last.
  if (g.keepLastFrame && g.isWindow) g.renderer->ReadPixels(g.lastFrame, g.lastWidth, g.lastHeight);
  // Must follow the copy above.
  g.renderer->Present();
}

void Hook() {
  auto& g = G();
  g.before = AppLoop::beforeFrame().Connect(BeforeFrame);
  g.after = AppLoop::afterFrame().Connect(AfterFrame);
}

}  // namespace

Renderer* Graphics::renderer() { return G().renderer.get(); }

// Differs from renderer() when a renderer exists but its frames are skipped, as after a headless
// Start.
Renderer* Graphics::frameRenderer() {
  auto& g = G();
  return g.drawEveryFrame ? g.renderer.get() : nullptr;
}

void Graphics::Start(SDL_Window* window, bool keepLastFrame) {
  auto& g = G();
  std::unique_ptr<Renderer> r;
  bool isWindow = false;
  if (window) {
    r = SdlRenderer::Create(window);
    isWindow = r != nullptr;
  }
  // Also reached when a window was given but no SDL renderer could be made for it, so that run
  // continues without drawing to the window.
  if (!r && keepLastFrame) r = std::make_unique<SoftwareRenderer>(1280, 720);
  if (!r) r = std::make_unique<NullRenderer>();
  // Use resets isWindow and drawEveryFrame, so the flags below have to be set after it.
  Use(std::move(r));
  g.isWindow = isWindow;
  g.keepLastFrame = keepLastFrame;
  // Headless frames are seen by nobody; walking and drawing the scene would be half of
  // each frame's cost.
  g.drawEveryFrame = isWindow;
  Hook();
  Log::Debug("Graphics: {} renderer", g.renderer->name());
}

void Graphics::Use(std::unique_ptr<Renderer> renderer) {
  auto& g = G();
  g.renderer = std::move(renderer);
  g.isWindow = false;
  g.drawEveryFrame = true;
  g.lastFrame.clear();
  g.lastWidth = g.lastHeight = 0;
  if (g.renderer) {
    int w, h;
    g.renderer->OutputSize(w, h);
    // Viewport is right at once, even for tests that draw without running the loop.
    Viewport::SetWindowSize(w, h);
  }
}

void Graphics::Stop() {
  auto& g = G();
  // Disconnected before the renderer goes away.
  g.before.Disconnect();
  g.after.Disconnect();
  g.renderer.reset();
  g.lastFrame.clear();
  g.keepLastFrame = g.isWindow = false;
  g.drawEveryFrame = true;
}

bool Graphics::SaveScreenshot(const std::string& path) {
  auto& g = G();
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  // This copy exists if Start was asked to keep frames and at least one frame has ended; otherwise
  // it is empty and the check below reports it.
  if (g.isWindow) {
    pixels = g.lastFrame;
    w = g.lastWidth;
    h = g.lastHeight;
  } else if (g.renderer) {
    if (!g.drawEveryFrame) {
      // The run drew nothing so far: draw the scene as it stands, once.
      g.drawEveryFrame = true;
      if (Scene* scene = SceneManager::activeScene()) {
        int ow, oh;
        g.renderer->OutputSize(ow, oh);
        Viewport::SetWindowSize(ow, oh);
        scene->System<RenderSystem>();
        scene->Render();
      }
      g.drawEveryFrame = false;
    }
    g.renderer->ReadPixels(pixels, w, h);
  }
  // Width and height start at zero, so a renderer that fills in nothing ends up here.
  if (w <= 0 || h <= 0 || pixels.empty()) {
    Log::Error("No frame to save to {} (the null renderer keeps no pixels)", path);
    return false;
  }
  if (!WritePng(path, pixels.data(), w, h)) {
    Log::Error("Cannot write the screenshot {}", path);
    return false;
  }
  Log::Info("Screenshot written to {} ({}x{})", path, w, h);
  return true;
}

bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height) {
  // Three bytes per pixel: alpha is dropped, so a 1280x720 frame goes from 3686400 bytes to
  // 2764800.
  std::vector<uint8_t> rgb(size_t(width) * height * 3);
  for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
    rgb[i * 3] = rgba[i * 4];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
  }
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace engine
