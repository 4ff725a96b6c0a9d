#pragma once
// Four thin trigger boxes on the "Camera" layer along the edges of the calm view, made as
// children of the camera rig so they travel with it. World-space markers find the view's
// edge by casting against them (OutFrameIndicator); the layer meets nothing but the
// stage limits.
//
// Hook-up: on the camera rig, next to CameraFollow. The view's size is the rig camera's.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class CameraFrameColliders : public engine::Component {
 public:
  float thickness = 0.2f;  // world units, laid just inside the view's edges

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("thickness", &CameraFrameColliders::thickness).Range(0, engine::Limits::kDistance);
  }

  void Start() override;
  void LateUpdate() override;

  // 0 left, 1 right, 2 bottom, 3 top.
  engine::BoxCollider2D* Edge(int i) const { return i >= 0 && i < 4 ? edges_[i].Get() : nullptr; }

 private:
  void Fit();
  engine::Ref<engine::BoxCollider2D> edges_[4];
  float fittedHalfH_ = -1.0f;
};

}  // namespace game
