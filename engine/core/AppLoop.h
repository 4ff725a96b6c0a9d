#pragma once
// Hooks around each frame of the running game, for services that are not components
// (input edge detection, presenting the drawn frame, audio). Tests that drive a
// Scene directly do not go through these; RunFrame is the frame the executable runs,
// so the benchmarks run it too.
#include "engine/core/Event.h"

namespace engine {

class AppLoop {
 public:
  // One frame of the game: beforeFrame, the active scene's step (and any pending scene
  // load), afterFrame. `unscaledDt` in seconds.
  static void RunFrame(float unscaledDt);

  // Before the frame's scene step, after platform events were pumped. Argument: unscaled dt (s).
  static Event<float>& beforeFrame() {
    static Event<float> e;
    return e;
  }
  // After the scene step (the frame has been drawn into the back buffer).
  static Event<>& afterFrame() {
    static Event<> e;
    return e;
  }
  // Once, when the run ends (before the report and screenshot are written).
  static Event<>& shutdown() {
    static Event<> e;
    return e;
  }
};

}  // namespace engine
