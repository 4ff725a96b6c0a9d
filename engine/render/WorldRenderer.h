#pragma once
// The base of everything RenderSystem draws in the world (sprites, particles, trails,
// lines, labels), and the sorting rules they share.
//
// Draw order: sorting layer (by its place in SortingLayers), then sortingOrder, then
// creation order. Renderers under a SortingGroup sort as one unit at the group's layer and
// order, and among themselves by their own keys, so two fighters never interleave parts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera2D;
class Painter;

// Named sorting layers, back to front. Defaults: "Background", "Default", "Foreground",
// "Effects". Unknown names sort as "Default" (logged once).
class SortingLayers {
 public:
  static void SetNames(std::vector<std::string> backToFront);
  static const std::vector<std::string>& Names();
  static int ValueOf(const std::string& name);
  static uint32_t version();
};

// What a renderer needs to draw itself this frame.
struct RenderView {
  const Camera2D* camera = nullptr;
  Affine2 worldToPixels;  // world units to window pixels
  Rect worldRect;         // the visible world (x, y the lower-left corner)
  float pixelsPerUnit = 1;  // window pixels per world unit
};

class WorldRenderer : public Component {
 public:
  WorldRenderer();

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  template <class C>
  static void Describe(Fields<C>& f) {
    f.Field("sortingLayerName", &WorldRenderer::sortingLayerName);
    f.Field("sortingOrder", &WorldRenderer::sortingOrder).Range(-Limits::kCount, Limits::kCount);
  }

  // Draws in world terms; set the painter's transform from view.worldToPixels.
  virtual void Draw(Painter& painter, const RenderView& view) = 0;
  // The world area it may cover, for culling; false to be drawn whatever the view.
  virtual bool WorldBounds(Rect& out) const {
    (void)out;
    return false;
  }

  int sortingLayerValue() const;
  uint64_t creationIndex() const { return creationIndex_; }
  // Whether the last drawn frame showed it (inside the camera's view).
  bool isVisible() const { return isVisible_; }
  // Raised when isVisible changes (after a frame was drawn).
  Event<bool> OnVisibilityChanged;

  void SetVisibleThisFrame(bool visible);

 private:
  uint64_t creationIndex_;
  bool isVisible_ = false;
  mutable uint32_t layerVersion_ = ~0u;
  mutable std::string layerNameCached_;
  mutable int layerValue_ = 0;
};

// Makes everything under this object sort as one unit (a fighter rig, a building).
class SortingGroup : public Component {
 public:
  SortingGroup();
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  template <class C>
  static void Describe(Fields<C>& f) {
    f.Field("sortingLayerName", &SortingGroup::sortingLayerName);
    f.Field("sortingOrder", &SortingGroup::sortingOrder).Range(-Limits::kCount, Limits::kCount);
  }
  uint64_t creationIndex() const { return creationIndex_; }

 private:
  uint64_t creationIndex_;
};

// A transform's world matrix, optionally mirrored about its origin (sprite flips).
Affine2 FlippedWorld(const Transform& t, bool flipX, bool flipY);
// The axis-aligned box around a local rect mapped by m.
Rect TransformBounds(const Affine2& m, Rect local);

}  // namespace engine
