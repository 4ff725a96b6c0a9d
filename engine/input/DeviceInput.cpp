/*
 * Translates each SDL event into a call on Input, tagged with the device it came from. Mouse and
 * finger positions first pass through helpers that bring them to drawable pixels and then to
 * Input's pointer space, while controller buttons and the left stick are turned into key presses.
 * No state is kept here: what is held, and by whom, is tracked by Input.
 */
#include "engine/input/DeviceInput.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Viewport.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Mouse events come in window points; the viewport works in drawable pixels (they
// differ on high-density screens).
Vec2 MouseToPointer(Uint32 windowId, int x, int y) {
  // If the window is gone the size stays 0 and the factor falls back to 1. A 1280-point window
  // with 2560 drawable pixels maps x 640 to pixel 1280.
  int w = 0, h = 0;
  if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
  float sx = w > 0 ? float(Viewport::windowWidth()) / w : 1.0f;
  float sy = h > 0 ? float(Viewport::windowHeight()) / h : 1.0f;
  return Input::FromWindowPixels({x * sx, y * sy});
}

// SDL gives touch positions as fractions of the window, so (0.5, 0.5) is its centre at any size.
Vec2 FingerToPointer(float nx, float ny) {
  return Input::FromWindowPixels({nx * Viewport::windowWidth(), ny * Viewport::windowHeight()});
}

// Unmapped buttons give SDLK_UNKNOWN, which KeyDown drops; KeyUp then finds no such key and does
// nothing.
KeyCode ButtonKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SDLK_RIGHT;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SDLK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return SDLK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SDLK_DOWN;
    case SDL_CONTROLLER_BUTTON_A: return SDLK_UP;
    case SDL_CONTROLLER_BUTTON_X: return SDLK_d;
    case SDL_CONTROLLER_BUTTON_Y: return SDLK_a;
    case SDL_CONTROLLER_BUTTON_B: return SDLK_s;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return SDLK_q;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return SDLK_x;
    case SDL_CONTROLLER_BUTTON_BACK: return SDLK_SPACE;
    default: return SDLK_UNKNOWN;
  }
}

// The left stick as two pairs of arrow keys, with a dead band so a resting stick is idle.
void StickAxis(Uint8 axis, Sint16 value) {
  constexpr int kThreshold = 12000;
  KeyCode negative, positive;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) negative = SDLK_LEFT, positive = SDLK_RIGHT;
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY) negative = SDLK_UP, positive = SDLK_DOWN;
  else return;
  // The stick holds keys under its own source, so its return to centre cannot release an arrow
  // held by the d-pad. Each event settles both directions: a jump from -20000 to 20000 releases
  // one key and presses the other.
  const auto src = InputSource::ControllerStick;
  if (value < -kThreshold) Input::KeyDown(negative, src);
  else Input::KeyUp(negative, src);
  if (value > kThreshold) Input::KeyDown(positive, src);
  else Input::KeyUp(positive, src);
}

}  // namespace

void DeviceInput::Start() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // headless: only the script feeds input
  // Failure is only logged; keyboard, mouse and touch work without this subsystem.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warn("game controllers unavailable: {}", SDL_GetError());
}

void DeviceInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Press already ignores a held key, but after ReleaseAll a repeat from a key still
      // physically down would press it again.
      if (!e.key.repeat) Input::KeyDown(e.key.keysym.sym, InputSource::Keyboard);
      break;
    case SDL_KEYUP: Input::KeyUp(e.key.keysym.sym, InputSource::Keyboard); break;
    case SDL_MOUSEMOTION:
      // SDL can also report a touch as a mouse; without this test one finger would act as two
      // pointers.
      if (e.motion.which != SDL_TOUCH_MOUSEID) Input::MouseMove(MouseToPointer(e.motion.windowID, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Input::PointerDown(Input::kMouseSource, MouseToPointer(e.button.windowID, e.button.x, e.button.y), true);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Input::PointerUp(Input::kMouseSource, MouseToPointer(e.button.windowID, e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN: Input::PointerDown(e.tfinger.fingerId, FingerToPointer(e.tfinger.x, e.tfinger.y)); break;
    case SDL_FINGERMOTION: Input::PointerMove(e.tfinger.fingerId, FingerToPointer(e.tfinger.x, e.tfinger.y)); break;
    case SDL_FINGERUP: Input::PointerUp(e.tfinger.fingerId, FingerToPointer(e.tfinger.x, e.tfinger.y)); break;
    case SDL_CONTROLLERDEVICEADDED:
      // A controller must be opened before SDL sends its button and axis events. In this event
      // `which` is a device index.
      if (!SDL_GameControllerOpen(e.cdevice.which)) Log::Warn("cannot open game controller: {}", SDL_GetError());
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      Input::KeyDown(ButtonKey(e.cbutton.button), InputSource::Controller);
      break;
    case SDL_CONTROLLERBUTTONUP: Input::KeyUp(ButtonKey(e.cbutton.button), InputSource::Controller); break;
    case SDL_CONTROLLERAXISMOTION: StickAxis(e.caxis.axis, e.caxis.value); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::ReleaseAll();
      break;
    case SDL_APP_WILLENTERBACKGROUND: Input::ReleaseAll(); break;  // the phone's home button mid-hold
    default: break;
  }
}

}  // namespace engine
