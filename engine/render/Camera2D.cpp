/*
 * Keeps a list of enabled cameras and converts between world units, reference pixels, window
 * pixels and 0..1 view coordinates. The conversions derive from the camera's centre and
 * orthographicSize; WorldToWindow adds the Viewport's scale and offset on top of WorldToReference.
 */
#include "engine/render/Camera2D.h"

#include <algorithm>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Viewport.h"

namespace engine {
namespace {
std::vector<Camera2D*>& Enabled() {
  static std::vector<Camera2D*> cameras;
  return cameras;
}
}  // namespace

Camera2D* Camera2D::main() {
  auto& all = Enabled();
  for (Camera2D* c : all)
    if (c->CompareTag("MainCamera")) return c;
  // Order of enabling decides the fallback, since OnEnable appends to the back of the list.
  return all.empty() ? nullptr : all.front();
}

void Camera2D::OnEnable() {
  auto& all = Enabled();
  // Listed once even if enabled twice, and OnDisable must run before the camera dies because the
  // list holds raw pointers.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera2D::OnDisable() { std::erase(Enabled(), this); }

float Camera2D::pixelsPerUnit() const {
  // The floor keeps a zero or negative size from dividing by zero. At size 5 and a reference
  // height of 720 the result is 720 / 10 = 72 pixels per unit.
  float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  return Viewport::kReferenceHeight / (2.0f * size);
}

Rect Camera2D::ViewRect() const {
  Vec2 c = center();
  float hh = orthographicSize, hw = halfWidth();
  return {c.x - hw, c.y - hh, hw * 2, hh * 2};
}

Affine2 Camera2D::WorldToReference() const {
  float ppu = pixelsPerUnit();
  Vec2 c = center();
  Affine2 m;
  m.a = ppu;
  // World y points up and reference y points down, hence the minus here and the plus in ty.
  m.d = -ppu;
  m.tx = Viewport::kReferenceWidth * 0.5f - c.x * ppu;
  m.ty = Viewport::kReferenceHeight * 0.5f + c.y * ppu;
  return m;
}

Affine2 Camera2D::WorldToWindow() const {
  Rect area = Viewport::area();
  float s = Viewport::scale();
  Affine2 toWindow{s, 0, 0, s, area.x, area.y};
  // The right-hand matrix applies first: world to reference, then scale and letterbox offset.
  return toWindow * WorldToReference();
}

Vec2 Camera2D::WorldToScreen(Vec2 world) const { return WorldToReference().Apply(world); }

Vec2 Camera2D::ScreenToWorld(Vec2 screen) const {
  float ppu = pixelsPerUnit();
  Vec2 c = center();
  return {c.x + (screen.x - Viewport::kReferenceWidth * 0.5f) / ppu,
          c.y - (screen.y - Viewport::kReferenceHeight * 0.5f) / ppu};
}

Vec2 Camera2D::WorldToViewport(Vec2 world) const {
  Rect r = ViewRect();
  return {(world.x - r.x) / r.width, (world.y - r.y) / r.height};
}

SIDEBRAWL_COMPONENT(Camera2D);

}  // namespace engine
