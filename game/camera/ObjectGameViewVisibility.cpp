#include "game/camera/ObjectGameViewVisibility.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/WorldRenderer.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}
}  // namespace

void ObjectGameViewVisibility::Awake() {
  if (UnitBase* unit = GetComponent<UnitBase>(); unit && !unit->onScreenVisibilityIndex) unit->onScreenVisibilityIndex = this;
}

bool ObjectGameViewVisibility::Check() const {
  const engine::Camera2D* cam = engine::Camera2D::main();
  if (!cam) return false;
  const engine::Rect view = cam->ViewRect();
  bool anyBounds = false;
  for (const engine::WorldRenderer* r : gameObject().GetComponentsInChildren<engine::WorldRenderer>()) {
    engine::Rect b;
    if (!r->enabled() || !r->WorldBounds(b)) continue;
    anyBounds = true;
    if (Overlap(b, view)) return true;
  }
  // Nothing drawn with bounds: the unit's own place decides.
  return !anyBounds && view.Contains(transform().position());
}

void ObjectGameViewVisibility::LateUpdate() { isVisible = Check(); }

SIDEBRAWL_COMPONENT(ObjectGameViewVisibility);

}  // namespace game
