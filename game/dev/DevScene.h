#pragma once
// Helpers shared by the development scenes' components.
#include "engine/core/Math.h"
#include "engine/render/Camera2D.h"

namespace game {

// The range of camera centres, world units, that keeps a street from `leftEdge` to
// `rightEdge` filling the view, give or take a little, so its ends stay at the screen's edges.
inline engine::Vec2 CameraCentreRange(const engine::Camera2D* camera, float leftEdge, float rightEdge) {
  const float halfWidth = camera ? camera->halfWidth() : 0.0f;
  return {leftEdge + halfWidth - 0.6f, rightEdge - halfWidth + 0.6f};
}

}  // namespace game
