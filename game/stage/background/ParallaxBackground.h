#pragma once
// A background layer dragged along by the camera: it moves by the camera's travel
// times `parallaxEffectMultiplier` (0 stays with the world, 1 sticks to the camera).
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ParallaxBackground : public engine::Component {
 public:
  engine::Vec2 parallaxEffectMultiplier{0.5f, 0.5f};
  engine::Ref<engine::Transform> cameraTransform;  // the battle rig, else the main camera
  engine::Vec2 lastCameraPosition;
  float textureUnitSizeX = 0.0f;  // kept for authored layers; nothing depends on them
  float textureUnitSizeY = 0.0f;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("parallaxEffectMultiplier", &ParallaxBackground::parallaxEffectMultiplier).Range(-100, 100)
        .Field("textureUnitSizeX", &ParallaxBackground::textureUnitSizeX).Range(0.01, engine::Limits::kDistance)
        .Field("textureUnitSizeY", &ParallaxBackground::textureUnitSizeY).Range(0.01, engine::Limits::kDistance);
  }

  void Start() override;
  void LateUpdate() override;
  void Follow(engine::Vec2 cameraAt);

 private:
  bool listening_ = false;
};

}  // namespace game
