#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Viewport.h"
#include "engine/ui/UI.h"

namespace engine {

SIDEBRAWL_COMPONENT(Canvas);

void Canvas::Describe(Fields<Canvas>& f) {
  f.Field("renderMode", &Canvas::renderMode);
  f.Field("sortingOrder", &Canvas::sortingOrder).Range(-Limits::kCount, Limits::kCount);
  f.Field("referenceResolution", &Canvas::referenceResolution).Range(1, Limits::kCount);
}

float Canvas::scaleFactor() const {
  if (isWorldSpace()) return 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // The smaller ratio lets the whole authored area fit: 640x720 gives min(2, 1) = 1.
  return std::min(Viewport::kReferenceWidth / referenceResolution.x, Viewport::kReferenceHeight / referenceResolution.y);
}

UILayout Canvas::RootLayout() const {
  if (!isWorldSpace()) return ViewLayout(scaleFactor());
  const RectTransform* rt = GetComponent<RectTransform>();
  Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  // Offsetting by the pivot puts the object's origin at (0, 0): a 200x40 size with a centred pivot
  // starts at (-100, -20).
  return {{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}, {1, 1}};
}

UILayout Canvas::ViewLayout(float scaleFactor) {
  return {{0, 0, Viewport::kReferenceWidth, Viewport::kReferenceHeight}, {scaleFactor, scaleFactor}};
}

Canvas::~Canvas() { UI::Unregister(this); }

void Canvas::Awake() { scene().System<UISystem>(); }

void Canvas::OnEnable() {
  static uint64_t serial = 0;
  // Taken afresh on every enable, so a canvas switched off and on again moves above its equals.
  enableSerial_ = ++serial;
  UI::Register(this);
}

void Canvas::OnDisable() { UI::Unregister(this); }

}  // namespace engine
