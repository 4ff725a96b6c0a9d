#pragma once
// Set-up shared by the development battle scenes (Training, Skirmish): the scene-wide
// services fighters expect, and a main camera with a follow component.
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"

namespace game {

// The unit registry and the battle effect pool; `sceneName` labels the warning when the
// pool's template is missing.
void AddBattleServices(engine::Scene& scene, const char* sceneName);

// A main camera at `start` showing `halfHeight` world units above and below its centre,
// with a follow component `T` (fields minX, maxX) kept inside [leftEdge, rightEdge]
// give or take a little, so the street's ends stay at the screen's edges.
template <class T>
T* AddFollowCamera(engine::Scene& scene, engine::Vec2 start, float halfHeight, float leftEdge, float rightEdge) {
  engine::GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(start);
  auto* camera = cam->AddComponent<engine::Camera2D>();
  camera->orthographicSize = halfHeight;
  camera->backgroundColor = engine::Color::Hex(0x2b3553);
  auto* follow = cam->AddComponent<T>();
  const float halfWidth = halfHeight * engine::Camera2D::kAspect;
  follow->minX = leftEdge + halfWidth - 0.6f;
  follow->maxX = rightEdge - halfWidth + 0.6f;
  return follow;
}

}  // namespace game
