/*
 * Draws one scene per Render call through a single Painter. The output size fixes the viewport
 * area, Collect gathers enabled renderers from the hierarchy into items_, and these are sorted,
 * culled against the camera's view and drawn in order. OnWorldDrawn then lets listeners draw on
 * top. Without a main camera in this scene, only a placeholder gradient appears.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Viewport.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {

// Touching edges count, so a box of zero size can still overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

// Walks the hierarchy rather than keeping a registry: inactive branches are skipped whole,
// objects moved between scenes need no bookkeeping, and the nearest SortingGroup comes free.
void RenderSystem::Collect(GameObject& g, const SortingGroup* group) {
  if (!g.activeInHierarchy() || g.isDestroying()) return;
  for (auto& c : g.components()) {
    Component* comp = c.get();
    if (!comp->enabled()) continue;
    if (auto* r = dynamic_cast<WorldRenderer*>(comp)) {
      int layer = r->sortingLayerValue();
      if (group) {
        int gl = SortingLayers::ValueOf(group->sortingLayerName);
        // The group's keys come first, so its members sort as one block: in a group of order 5,
        // members of orders 1 and 9 both land between ungrouped orders 4 and 6 of that layer.
        items_.push_back({gl, group->sortingOrder, group->creationIndex(), layer, r->sortingOrder, r->creationIndex(), r});
      } else {
        items_.push_back({layer, r->sortingOrder, r->creationIndex(), 0, 0, 0, r});
      }
    } else if (auto* sg = dynamic_cast<SortingGroup*>(comp)) {
      // Applies to components later in this list and to all children, replacing any outer group.
      group = sg;
    }
  }
  for (Transform* child : g.transform().children()) Collect(child->gameObject(), group);
}

void RenderSystem::Render(Scene& scene) {
  Renderer* r = target_ ? target_ : Graphics::frameRenderer();
  // Cleared before the early return, so drawn_ never keeps an earlier frame's renderers.
  drawn_.clear();
  if (!r) return;
  int w, h;
  r->OutputSize(w, h);
  // Must precede the area() query, which depends on the window size.
  Viewport::SetWindowSize(w, h);
  const Rect area = Viewport::area();
  const bool bars = area.x >= 0.5f || area.y >= 0.5f;

  Camera2D* cam = Camera2D::main();
  if (cam && &cam->scene() != &scene) cam = nullptr;

  Painter p(*r);
  if (!cam) {
    r->Clear(kBarColor);
    p.FillGradientRect(area, kPlaceholderTop, kPlaceholderBottom);
    return;
  }
  // One pass when the view fills the window; bars need the black first.
  r->Clear(bars ? kBarColor : cam->backgroundColor);
  if (bars) p.FillRect(area, cam->backgroundColor);
  p.PushClip(area);

  items_.clear();
  for (GameObject* root : scene.rootObjects()) Collect(*root, nullptr);
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer0 != b.layer0) return a.layer0 < b.layer0;
    if (a.order0 != b.order0) return a.order0 < b.order0;
    if (a.seq0 != b.seq0) return a.seq0 < b.seq0;
    if (a.layer1 != b.layer1) return a.layer1 < b.layer1;
    if (a.order1 != b.order1) return a.order1 < b.order1;
    return a.seq1 < b.seq1;
  });

  RenderView view;
  view.camera = cam;
  view.worldToPixels = cam->WorldToWindow();
  view.worldRect = cam->ViewRect();
  view.pixelsPerUnit = cam->pixelsPerUnit() * Viewport::scale();
  // A small margin so shapes straddling the edge (and their outlines) are kept.
  Rect cull = view.worldRect;
  // A view 10 units high gains 0.5 on each side.
  float margin = 0.05f * cull.height;
  cull = {cull.x - margin, cull.y - margin, cull.width + 2 * margin, cull.height + 2 * margin};

  for (const Item& item : items_) {
    Rect b;
    // A renderer that reports no bounds is always drawn.
    bool visible = !item.renderer->WorldBounds(b) || Overlaps(b, cull);
    if (visible) {
      item.renderer->Draw(p, view);
      drawn_.push_back(item.renderer);
    }
    item.renderer->SetVisibleThisFrame(visible);
  }
  // Renderers may leave their own transform on the painter, so listeners get the world one back,
  // still clipped to the area.
  p.SetTransform(view.worldToPixels);
  OnWorldDrawn.Invoke(p, view);
  p.PopClip();
}

}  // namespace engine
