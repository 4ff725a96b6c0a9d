#pragma once
// The letterboxed 16:9 view. The game lays out and draws in a reference resolution
// (1280x720 pixels); the window shows it as large as fits, centred, with bars on the
// long sides. Drawing and touches use the same mapping, so a touch lands where the
// player sees the button.
#include "engine/core/Math.h"

namespace engine {

class Viewport {
 public:
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

  // Window (drawable) size in pixels; set by the window layer as it changes.
  static void SetWindowSize(int width, int height) {
    windowWidth_ = width > 0 ? width : 1;
    windowHeight_ = height > 0 ? height : 1;
  }
  static int windowWidth() { return windowWidth_; }
  static int windowHeight() { return windowHeight_; }

  // Reference pixels to window pixels.
  static float scale() {
    float sx = windowWidth_ / kReferenceWidth, sy = windowHeight_ / kReferenceHeight;
    return sx < sy ? sx : sy;
  }
  // The drawn area inside the window, in window pixels (x, y is the top-left corner).
  static Rect area() {
    float s = scale();
    float w = kReferenceWidth * s, h = kReferenceHeight * s;
    return {(windowWidth_ - w) * 0.5f, (windowHeight_ - h) * 0.5f, w, h};
  }
  // Both in pixels with y down from the top-left corner.
  static Vec2 WindowToReference(Vec2 windowPx) {
    Rect a = area();
    float s = scale();
    return {(windowPx.x - a.x) / s, (windowPx.y - a.y) / s};
  }
  static Vec2 ReferenceToWindow(Vec2 referencePx) {
    Rect a = area();
    float s = scale();
    return {a.x + referencePx.x * s, a.y + referencePx.y * s};
  }
  static bool InsideReference(Vec2 referencePx) {
    return referencePx.x >= 0 && referencePx.y >= 0 && referencePx.x <= kReferenceWidth &&
           referencePx.y <= kReferenceHeight;
  }

 private:
  static inline int windowWidth_ = 1280;
  static inline int windowHeight_ = 720;
};

}  // namespace engine
