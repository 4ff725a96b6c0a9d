#pragma once
// A screen-space interface drawn over the world. Its objects lay out in reference
// pixels of the 1280x720 view (y up) and are letterboxed with the world, so a button
// is drawn where touches land at any window size.
//
// `referenceResolution` is the size the canvas is authored for; the scale factor
// (reference pixels per canvas unit) makes that size fill the view. Canvases draw in
// ascending `sortingOrder` (ties: the one enabled first below), and the topmost takes
// pointer events first. A canvas under another canvas draws as a canvas of its own.
//
// A WorldSpace canvas hangs in the world instead (health bars over props, buff icons
// over fighters): its rectangle is its RectTransform's sizeDelta centred on its object,
// in canvas units that its Transform maps to world units (a scale of 0.01 makes 100
// units one metre). World canvases draw over the world and under every overlay canvas,
// through the main camera, and take no pointer events.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  Vec2 referenceResolution{1280, 720};

  static void Describe(Fields<Canvas>& f);

  // Reference pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's own rectangle: the whole view (overlay), or its size about its
  // object's origin in canvas units (world space).
  UILayout RootLayout() const;
  bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
  static UILayout ViewLayout(float scaleFactor);

  // A canvas torn down with its scene may skip OnDisable; it must not stay listed.
  ~Canvas() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Order among canvases with the same sortingOrder (set when enabled).
  uint64_t enableSerial() const { return enableSerial_; }

 private:
  uint64_t enableSerial_ = 0;
};

}  // namespace engine

#include "engine/assets/Fields.h"
SIDEBRAWL_ENUM_NAMES(engine::RenderMode, "ScreenSpaceOverlay", "WorldSpace");
