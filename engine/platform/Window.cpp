#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct WindowState {
  SDL_Window* window = nullptr;
  std::string error;
  Event<const SDL_Event&> events;
  Event<bool> paused;
  Event<bool> focused;
};
// Built on first use, so listeners can connect to the events before Open has run.
WindowState& W() {
  static WindowState w;
  return w;
}
}  // namespace

bool Window::Open(const std::string& title, int width, int height) {
  auto& w = W();
  // A second Open succeeds at once and leaves the existing window's title and size as they are.
  if (w.window) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    w.error = SDL_GetError();
    return false;
  }
  // With no display SDL quietly falls back to an invisible driver; a window nobody can
  // see is no window, unless that driver was asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") && !asked) {
    w.error = "no X11 or Wayland session";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches, not as a fake mouse
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  w.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    w.error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

void Window::Close() {
  auto& w = W();
  if (w.window) {
    SDL_DestroyWindow(w.window);
    // Clearing the pointer makes a second Close do nothing and lets Open create a new window.
    w.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool Window::isOpen() { return W().window != nullptr; }
SDL_Window* Window::sdlWindow() { return W().window; }
const std::string& Window::lastError() { return W().error; }

void Window::DrawableSize(int& width, int& height) {
  // Zeroed first, so a caller gets 0 by 0 when no window is open.
  width = height = 0;
  if (W().window) SDL_GetWindowSizeInPixels(W().window, &width, &height);
}

bool Window::PumpEvents() {
  auto& w = W();
  bool keepRunning = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: keepRunning = false; break;
      case SDL_APP_WILLENTERBACKGROUND: w.paused.Invoke(true); break;
      case SDL_APP_DIDENTERFOREGROUND: w.paused.Invoke(false); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) w.focused.Invoke(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) w.focused.Invoke(false);
        // A browser tab put out of sight hides the window; a desktop window can be minimized.
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED) w.paused.Invoke(true);
        if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED) w.paused.Invoke(false);
        break;
      default: break;
    }
    w.events.Invoke(e);
  }
  return keepRunning;
}

Event<const SDL_Event&>& Window::events() { return W().events; }
Event<bool>& Window::applicationPaused() { return W().paused; }
Event<bool>& Window::applicationFocused() { return W().focused; }

}  // namespace engine
