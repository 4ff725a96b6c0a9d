#pragma once
// The game window and the platform's event pump (SDL). Headless runs never open one.
// Input, rendering and audio hook in here: they listen to `events()` for SDL events
// and ask for `sdlWindow()` to create what they draw with.
#include <string>

#include "engine/core/Event.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class Window {
 public:
  // Opens a resizable window; false (with the reason in `lastError`) when there is no display.
  static bool Open(const std::string& title, int width, int height);
  static void Close();
  static bool isOpen();
  static SDL_Window* sdlWindow();
  static const std::string& lastError();
  // Size of the drawable area in pixels.
  static void DrawableSize(int& width, int& height);

  // Drains the platform's event queue, raising `events()` for each; returns false once
  // the player asked to quit (window closed).
  static bool PumpEvents();
  static Event<const SDL_Event&>& events();
  // Raised when the app goes to the background (true) or comes back (false).
  static Event<bool>& applicationPaused();
  static Event<bool>& applicationFocused();
};

}  // namespace engine
