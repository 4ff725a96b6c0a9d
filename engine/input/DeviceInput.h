#pragma once
// Turns SDL events (keyboard, mouse, touch, game controllers) into Input calls. The app
// feeds it every event the window pumps:
//
//   engine::DeviceInput::Start();
//   engine::Window::events().Connect(engine::DeviceInput::HandleEvent).Release();
//
// A game controller drives the development keys: d-pad and left stick are the arrows,
// south button "Up" (jump), west "D" (attack), north "A" and east "S" (skills), right
// shoulder "Q" (ultimate), left shoulder "X" (block), back "Space" (control mode).
union SDL_Event;

namespace engine {

class DeviceInput {
 public:
  // Opens the controller subsystem (when a window exists) so controllers report.
  static void Start();
  static void HandleEvent(const SDL_Event& e);
};

}  // namespace engine
