/*
 * Opens a 160x90 window, draws a rectangle, a clipped circle and a text through Painter, then
 * reads the pixels back and checks chosen points. Painter's scope ends before the read, and the
 * renderer's scope ends before the window is destroyed and the video subsystem quits.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/render/Painter.h"
#include "engine/render/SdlRenderer.h"

using namespace engine;

namespace {

// The window backend on SDL's dummy video driver (no display needed): geometry, text
// textures and clipping reach SDL intact.
TEST(SdlRendererTest, DrawsShapesAndTextIntoTheWindow) {
  // SDL picks its driver during initialisation, so the variable must be set first.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 160, 90, 0);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    auto renderer = SdlRenderer::Create(window, false);
    ASSERT_NE(renderer, nullptr);
    int w, h;
    renderer->OutputSize(w, h);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 90);
    renderer->Clear(Color::Black());
    {
      Painter p(*renderer);
      p.FillRect({10, 10, 40, 40}, Color::Red());
      p.PushClip({100, 0, 60, 90});
      p.FillCircle({100, 45}, 30, Color(0, 0, 1, 1));  // only its right half shows
      p.PopClip();
      p.Text("Hi", {60, 60}, 20, Color::White());
    }
    std::vector<uint8_t> px;
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    // Four bytes a pixel, rows without padding: (30, 30) starts at (30 * 160 + 30) * 4 = 19320.
    auto at = [&](int x, int y) { return std::array<int, 3>{px[(y * w + x) * 4], px[(y * w + x) * 4 + 1], px[(y * w + x) * 4 + 2]}; };
    using P = std::array<int, 3>;
    EXPECT_EQ(at(30, 30), (P{255, 0, 0}));
    EXPECT_EQ(at(110, 45), (P{0, 0, 255}));
    // Ten pixels from the centre, well within radius 30, so the clip edge at x = 100 alone keeps
    // it black.
    EXPECT_EQ(at(90, 45), (P{0, 0, 0})) << "clipped";
    int lit = 0;
    for (int y = 60; y < 85; ++y)
      for (int x = 60; x < 90; ++x) lit += at(x, y)[0] > 128 ? 1 : 0;
    EXPECT_GT(lit, 20) << "the glyph texture was drawn";
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
