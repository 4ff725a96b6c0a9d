#pragma once
// A backdrop layer that the battle camera drags along at a fraction of its own motion,
// so the city behind a street has depth. Where it is authored is where it stands while
// the camera is at the origin.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class ParallaxLayer : public engine::Component {
 public:
  float follow = 0.0f;  // 0 stays with the world, 1 moves with the camera

  template <class C>
  static void Describe(engine::Fields<C>& f) { f.Field("follow", &ParallaxLayer::follow); }

  void Awake() override { home_ = transform().position(); }
  // Follows the scene's battle camera from its first frame.
  void Start() override;
  void Follow(engine::Vec2 camera) { transform().SetPosition(home_ + camera * follow); }

 private:
  engine::Vec2 home_;
};

}  // namespace game
