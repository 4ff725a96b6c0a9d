#pragma once
// Draws what the ad service wants on screen (the stand-in's labelled banner and
// full-screen card) over the interface. Every scene gets one, so an interstitial that
// opened as a battle was left stays up in the scene that follows.
#include "engine/core/Scene.h"

namespace engine {
class Renderer;
}

namespace game {

class AdOverlaySystem : public engine::SceneSystem {
 public:
  static constexpr int kOrder = 3000;  // after the interface (2000)
  int order() const override { return kOrder; }
  void Render(engine::Scene& scene) override;
  // Draws the current service's overlay into `renderer`.
  static void Draw(engine::Renderer& renderer);
};

}  // namespace game
