/*
 * Turns pointer positions into a deflection of length 0 to 1 and shows it on a handle. Press and
 * drag both go through Follow, which stores input, moves the handle and reports to the
 * ControlsDemo found above it in Awake; release resets all three.
 */
#include "game/dev/ControlsStick.h"

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "game/dev/ControlsDemo.h"

namespace game {

void ControlsStick::Awake() {
  demo_ = GetComponentInParent<ControlsDemo>(true);
  if (engine::Image* r = rim.Get()) r->tint = idleTint;
}

void ControlsStick::OnPointerDown(const engine::PointerEventData& e) {
  Follow(e.position);
  if (engine::Image* r = rim.Get()) r->tint = pressedTint;
}

void ControlsStick::OnDrag(const engine::PointerEventData& e) { Follow(e.position); }

void ControlsStick::OnPointerUp(const engine::PointerEventData&) {
  input = {};
  if (engine::RectTransform* h = handle.Get()) h->anchoredPosition = {};
  if (engine::Image* r = rim.Get()) r->tint = idleTint;
  if (ControlsDemo* d = demo_.Get()) d->Show("Stick released");
}

void ControlsStick::Follow(engine::Vec2 pointer) {
  auto* rt = GetComponent<engine::RectTransform>();
  if (!rt) return;
  const engine::Rect r = rt->GetScreenRect();
  const float radius = r.width * 0.5f;
  // A rect with no width would make the division below meaningless, so the previous input is kept.
  if (radius <= 0.0f) return;
  engine::Vec2 d = (pointer - r.Center()) / radius;
  if (d.Length() > 1) d = d.Normalized();
  input = d;
  const float unit = engine::RectTransform::Of(gameObject()).unitScale.x;
  // Screen radius 100, handleRange 0.62 and unit scale 2 let the handle travel 31 canvas units.
  if (engine::RectTransform* h = handle.Get()) h->anchoredPosition = d * (radius * handleRange / unit);
  if (ControlsDemo* demo = demo_.Get()) demo->Show(fmt::format("Stick {:+.2f}, {:+.2f}", d.x, d.y));
}

SIDEBRAWL_COMPONENT(ControlsStick);

}  // namespace game
