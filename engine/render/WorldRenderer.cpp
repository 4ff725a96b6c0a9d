/*
 * Keeps the sorting layer table, the renderer state that depends on it, and matrix helpers for
 * flips and boxes. Renderers store a layer's name and look up its index lazily; a version counter
 * raised by SetNames tells them when that index is stale. Renderers and groups draw creation
 * numbers from one counter, so the numbers are comparable between the two.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <set>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct LayerState {
  std::vector<std::string> names{"Background", "Default", "Foreground", "Effects"};
  uint32_t version = 1;
  std::set<std::string> warned;
};
LayerState& L() {
  static LayerState s;
  return s;
}
uint64_t g_nextCreation = 1;

}  // namespace

void SortingLayers::SetNames(std::vector<std::string> backToFront) {
  auto& s = L();
  s.names = std::move(backToFront);
  // ValueOf falls back to "Default" by calling itself, so the name must exist or that call would
  // not end. Inserting it in front shifts the rest: {"A", "B"} becomes Default 0, A 1, B 2.
  if (std::find(s.names.begin(), s.names.end(), "Default") == s.names.end()) s.names.insert(s.names.begin(), "Default");
  ++s.version;
}

const std::vector<std::string>& SortingLayers::Names() { return L().names; }
uint32_t SortingLayers::version() { return L().version; }

int SortingLayers::ValueOf(const std::string& name) {
  auto& s = L();
  for (size_t i = 0; i < s.names.size(); ++i)
    if (s.names[i] == name) return int(i);
  if (s.warned.insert(name).second) Log::Warn("Unknown sorting layer \"{}\": drawn with \"Default\"", name);
  return ValueOf("Default");
}

WorldRenderer::WorldRenderer() : creationIndex_(g_nextCreation++) {}
SortingGroup::SortingGroup() : creationIndex_(g_nextCreation++) {}

int WorldRenderer::sortingLayerValue() const {
  // The name is compared too, since sortingLayerName is a public field that can change without
  // raising the version.
  if (layerVersion_ != SortingLayers::version() || layerNameCached_ != sortingLayerName) {
    layerValue_ = SortingLayers::ValueOf(sortingLayerName);
    layerNameCached_ = sortingLayerName;
    layerVersion_ = SortingLayers::version();
  }
  return layerValue_;
}

void WorldRenderer::SetVisibleThisFrame(bool visible) {
  if (visible == isVisible_) return;
  isVisible_ = visible;
  OnVisibilityChanged.Invoke(visible);
}

Affine2 FlippedWorld(const Transform& t, bool flipX, bool flipY) {
  Affine2 m = t.localToWorld();
  // Negating only the x column leaves the translation alone, so the object's origin stays put.
  if (flipX) m.a = -m.a, m.b = -m.b;
  if (flipY) m.c = -m.c, m.d = -m.d;
  return m;
}

Rect TransformBounds(const Affine2& m, Rect r) {
  // Rotation can make any corner the extreme one, so all four are mapped.
  Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
               m.Apply({r.x + r.width, r.y + r.height})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (Vec2 q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

SIDEBRAWL_COMPONENT(SortingGroup);

}  // namespace engine
