#include "game/hud/ControlsArea.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UI.h"
#include "game/camera/OutScreenIndicator.h"
#include "game/hud/HUD_HpBar.h"
#include "game/input/Joystick.h"

namespace game::ControlsArea {

namespace {
constexpr float kGap = 6.0f;  // reference pixels kept between a label and a control

// Controls live on screen canvases only, so those subtrees are searched instead of the
// whole scene: a crowded battle has thousands of objects and none of them is a control.
template <class T>
void Collect(const engine::Scene& scene, const engine::Canvas& canvas, std::vector<engine::Rect>& out) {
  for (T* c : canvas.gameObject().template GetComponentsInChildren<T>()) {
    if (!c->isActiveAndEnabled() || &c->scene() != &scene) continue;
    // A nested canvas reports its own controls.
    if (c->gameObject().template GetComponentInParent<engine::Canvas>() != &canvas) continue;
    if (auto* rt = c->gameObject().template GetComponent<engine::RectTransform>()) out.push_back(rt->GetScreenRect());
  }
}

struct Frame {
  std::vector<engine::Rect> controls, hud;
};

const Frame& ThisFrame(const engine::Scene& scene) {
  static Frame f;
  static int64_t frame = -1;
  static const engine::Scene* of = nullptr;
  if (frame != engine::Time::frameCount() || of != &scene) {
    frame = engine::Time::frameCount();
    of = &scene;
    f.controls.clear();
    f.hud.clear();
    for (const engine::Canvas* canvas : engine::UI::SortedCanvases()) {
      if (canvas->isWorldSpace() || !canvas->isActiveAndEnabled()) continue;
      Collect<engine::Selectable>(scene, *canvas, f.controls);
      Collect<Joystick>(scene, *canvas, f.controls);
      Collect<HUD_HpBar>(scene, *canvas, f.hud);
    }
  }
  return f;
}
}  // namespace

const std::vector<engine::Rect>& Rects(const engine::Scene& scene) { return ThisFrame(scene).controls; }
const std::vector<engine::Rect>& HudRects(const engine::Scene& scene) { return ThisFrame(scene).hud; }

namespace {
// The off-screen arrows keep off the HUD's bars too.
const bool kArrowsKeepOffTheHud = [] {
  OutScreenIndicator::blockedRects = &HudRects;
  return true;
}();
}  // namespace

engine::Vec2 Clear(const engine::Scene& scene, engine::Vec2 world, engine::Vec2 halfSize) {
  const engine::Camera2D* cam = engine::Camera2D::main();
  if (!cam) return world;
  const float ppu = cam->pixelsPerUnit();
  engine::Vec2 p = engine::UI::FromCameraScreen(cam->WorldToScreen(world));
  const engine::Vec2 half = halfSize * ppu;
  // Lowered under each HUD bar it overlaps; a second pass catches a bar stacked below another.
  const auto& hud = HudRects(scene);
  for (int pass = 0; pass < 2; ++pass)
    for (const engine::Rect& r : hud) {
      const bool overlaps = p.x + half.x > r.x && p.x - half.x < r.x + r.width && p.y + half.y > r.y - kGap &&
                            p.y - half.y < r.y + r.height;
      if (overlaps) p.y = r.y - kGap - half.y;
    }
  p.y = std::max(p.y, half.y + kGap);
  // Raised over each control it overlaps; a second pass catches one stacked above another.
  const auto& rects = Rects(scene);
  for (int pass = 0; pass < 2; ++pass)
    for (const engine::Rect& r : rects) {
      const bool overlaps = p.x + half.x > r.x && p.x - half.x < r.x + r.width && p.y + half.y > r.y &&
                            p.y - half.y < r.y + r.height + kGap;
      if (overlaps) p.y = r.y + r.height + kGap + half.y;
    }
  return cam->ScreenToWorld(engine::UI::ToCameraScreen(p));
}

}  // namespace game::ControlsArea
