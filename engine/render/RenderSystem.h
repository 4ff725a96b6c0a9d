#pragma once
// Draws a scene's world each frame, in the render phase (after LateUpdate): clears the
// window (black bars outside the letterbox), fills the 16:9 area with the main camera's
// background, then draws every enabled WorldRenderer of an active object, sorted (see
// WorldRenderer.h) and culled to the view, into Graphics::frameRenderer() (none headless).
//
// Screen-space layers (the interface canvas) are SceneSystems of their own with an order
// above kOrder: they run after this one in the same render phase and draw into the same
// renderer (Graphics::frameRenderer()) with their own Painter. OnWorldDrawn lets a drawer add to
// the world pass itself, in world units, before the clip is lifted.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class Renderer;

class RenderSystem : public SceneSystem {
 public:
  static constexpr int kOrder = 1000;
  // Outside the letterbox.
  static constexpr Color kBarColor{0, 0, 0, 1};
  // Behind a scene with no camera, so an empty scene still looks intended.
  static constexpr Color kPlaceholderTop{0.10f, 0.12f, 0.18f, 1};
  static constexpr Color kPlaceholderBottom{0.04f, 0.05f, 0.08f, 1};

  int order() const override { return kOrder; }
  void Render(Scene& scene) override;

  // Draws into this renderer instead of Graphics::renderer() (tools, tests).
  void SetTarget(Renderer* renderer) { target_ = renderer; }

  // After the world's renderers, with the painter set to world units.
  Event<Painter&, const RenderView&> OnWorldDrawn;

  // What the last frame drew, back to front (tests, debugging).
  const std::vector<WorldRenderer*>& lastDrawn() const { return drawn_; }

 private:
  struct Item {
    int layer0, order0;
    uint64_t seq0;
    int layer1, order1;
    uint64_t seq1;
    WorldRenderer* renderer;
  };
  void Collect(GameObject& object, const SortingGroup* group);

  Renderer* target_ = nullptr;
  std::vector<Item> items_;
  std::vector<WorldRenderer*> drawn_;
};

}  // namespace engine
