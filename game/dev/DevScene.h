#pragma once
// Helpers shared by the development scenes' components and by tests that build a
// small battle in code.
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"

namespace game {

// The unit registry and the battle effect pool, which a scene file lists first;
// `sceneName` labels the warning when the pool's template is missing.
void AddBattleServices(engine::Scene& scene, const char* sceneName);

// The range of camera centres, world units, that keeps a street from `leftEdge` to
// `rightEdge` filling the view, give or take a little, so its ends stay at the screen's edges.
inline engine::Vec2 CameraCentreRange(const engine::Camera2D* camera, float leftEdge, float rightEdge) {
  const float halfWidth = camera ? camera->halfWidth() : 0.0f;
  return {leftEdge + halfWidth - 0.6f, rightEdge - halfWidth + 0.6f};
}

}  // namespace game
