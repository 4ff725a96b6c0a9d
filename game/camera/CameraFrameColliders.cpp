#include "game/camera/CameraFrameColliders.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Colliders2D.h"
#include "engine/render/Camera2D.h"
#include "game/camera/CameraFollow.h"

namespace game {

void CameraFrameColliders::Start() {
  const int layer = engine::Layers::NameToLayer("Camera");
  static const char* names[] = {"Frame Left", "Frame Right", "Frame Bottom", "Frame Top"};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* g = scene().CreateGameObject(names[i]);
    g->transform().SetParent(&transform(), false);
    if (layer >= 0) g->SetLayer(layer);
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    edges_[i] = box;
  }
  Fit();
}

void CameraFrameColliders::Fit() {
  // The calm view: the rig camera's resting size, not a shake's pulse.
  const CameraFollow* follow = GetComponent<CameraFollow>();
  const engine::Camera2D* cam = GetComponentInChildren<engine::Camera2D>(true);
  const float halfH = follow ? follow->defaultCamSize : cam ? cam->orthographicSize : 5.0f;
  if (std::fabs(halfH - fittedHalfH_) < 1e-4f) return;
  fittedHalfH_ = halfH;
  const float halfW = halfH * engine::Camera2D::kAspect;
  const float t = thickness;
  const engine::Vec2 place[4] = {{-halfW + t * 0.5f, 0}, {halfW - t * 0.5f, 0}, {0, -halfH + t * 0.5f}, {0, halfH - t * 0.5f}};
  const engine::Vec2 size[4] = {{t, 2 * halfH}, {t, 2 * halfH}, {2 * halfW, t}, {2 * halfW, t}};
  for (int i = 0; i < 4; ++i)
    if (engine::BoxCollider2D* b = edges_[i].Get()) {
      // Size first: a reshape counts the collider as in place, so the move must come after
      // it for the next physics step to carry the body along.
      b->SetSize(size[i]);
      b->transform().SetLocalPosition(place[i]);
    }
}

void CameraFrameColliders::LateUpdate() { Fit(); }

SIDEBRAWL_COMPONENT(CameraFrameColliders);

}  // namespace game
