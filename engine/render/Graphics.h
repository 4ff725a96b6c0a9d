#pragma once
// The frame's renderer, reachable from anything that draws (RenderSystem for the world,
// the interface canvas after it). The app starts one at launch:
//   window open                    -> SdlRenderer on the window
//   headless with --screenshot     -> SoftwareRenderer at 1280x720
//   headless otherwise             -> NullRenderer
// Headless runs draw nothing while they play: the frame a screenshot saves is drawn in
// full when it is asked for (SaveScreenshot), from the scene as it stands then.
// Once started, every frame the window size is handed to Viewport before the frame and
// the frame is presented after it (through AppLoop), and the active scene gets a
// RenderSystem so even an empty scene clears to the background.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Window;

namespace engine {

class Graphics {
 public:
  // nullptr until started (and in tests that drive a scene without one): check before use.
  static Renderer* renderer();
  // The renderer to draw this frame into; nullptr when the frame is not drawn (headless,
  // or nothing started). Drawing systems ask this, not renderer().
  static Renderer* frameRenderer();

  // The launch rule above. `keepLastFrame`: a screenshot will be asked for at exit.
  static void Start(SDL_Window* windowOrNull, bool keepLastFrame);
  // Installs a renderer (tests and tools) that draws every frame. Replaces and destroys
  // the previous one.
  static void Use(std::unique_ptr<Renderer> renderer);
  static void Stop();

  // Writes the last drawn frame to a PNG file (headless: draws the active scene first);
  // false (logged) when there is no frame.
  static bool SaveScreenshot(const std::string& path);
};

// RGBA rows, top to bottom, to a PNG (colour only: the frame is opaque). False when the file cannot be written.
bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height);

}  // namespace engine
