#pragma once
// Game time. `deltaTime` is scaled by `timeScale` (0 stops fixed steps, scaled delays
// and scaled routines); `unscaledDeltaTime` is the wall-clock frame time the game loop
// was given. Inside a physics step `deltaTime` reads the fixed step, 0.02 s.
#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};
}  // namespace detail

class Time {
 public:
  static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static float fixedDeltaTime() { return s_.fixedDeltaTime; }
  static float timeScale() { return s_.timeScale; }
  static double time() { return s_.inFixedStep ? s_.fixedTime : s_.time; }
  static double unscaledTime() { return s_.unscaledTime; }
  static double fixedTime() { return s_.fixedTime; }
  static int64_t frameCount() { return s_.frameCount; }
  static bool inFixedStep() { return s_.inFixedStep; }
  // The longest a single frame may advance scaled time (seconds), so a stall does not
  // run hundreds of physics steps at once.
  static float maximumDeltaTime() { return s_.maximumDeltaTime; }

  static void SetTimeScale(float scale) { s_.timeScale = scale < 0.0f ? 0.0f : scale; }
  // A step of 0 (or NaN) would make the steps per frame unbounded; such a value is ignored.
  static void SetFixedDeltaTime(float dt) {
    if (dt >= 1e-4f && dt <= 1.0f) s_.fixedDeltaTime = dt;
  }

  // Driven by the scene's frame loop.
  static void BeginFrame(float unscaledDt);
  static void BeginFixedStep() { s_.inFixedStep = true; }
  static void EndFixedStep() {
    s_.fixedTime += s_.fixedDeltaTime;
    s_.inFixedStep = false;
  }
  // Back to the start: time 0, scale 1, frame 0. Tests call it so they do not see each other's clock.
  static void Reset() { s_ = detail::TimeState{}; }

 private:
  static inline detail::TimeState s_{};
};

inline void Time::BeginFrame(float unscaledDt) {
  s_.unscaledDeltaTime = unscaledDt;
  float clamped = unscaledDt > s_.maximumDeltaTime ? s_.maximumDeltaTime : unscaledDt;
  s_.deltaTime = clamped * s_.timeScale;
  s_.time += s_.deltaTime;
  s_.unscaledTime += unscaledDt;
  ++s_.frameCount;
}

}  // namespace engine
