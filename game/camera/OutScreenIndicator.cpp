#include "game/camera/OutScreenIndicator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/camera/IndicatorArrow.h"
#include "game/camera/ObjectGameViewVisibility.h"
#include "game/run/RunReport.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {
constexpr engine::Vec2 kView{1280.0f, 720.0f};  // reference pixels
constexpr float kBodyLift = 1.0f;  // world units: the unit's middle, not its feet, is looked at
constexpr float kArrowGap = 4.0f;  // reference pixels between arrows lined up on an edge
constexpr int kMaxUnstackSteps = 12;
}  // namespace

// The number picks the prefab in indicatorPrefab and the name in KindName, so the three must keep
// the same order. An unknown type counts as an enemy.
int OutScreenIndicator::KindOf(const std::string& targetType) {
  if (targetType == "Defeat") return 1;
  if (targetType == "Protect") return 2;
  return 0;
}

const char* OutScreenIndicator::KindName(int kind) {
  static const char* names[] = {"Enemy", "Defeat", "Protect"};
  return kind >= 0 && kind < 3 ? names[kind] : "Enemy";
}

// Keeps the whole arrow inside the view, not just its centre: a 100 by 80 arrow aimed at (1500,
// -30) in a 1280 by 720 view lands at (1230, 40). Halves are capped at half the view, so an
// oversized arrow sits in the middle and the bounds never cross.
engine::Vec2 OutScreenIndicator::Clamp(engine::Vec2 s, engine::Vec2 size, engine::Vec2 view) {
  const float hw = std::min(size.x * 0.5f, view.x * 0.5f), hh = std::min(size.y * 0.5f, view.y * 0.5f);
  return {std::clamp(s.x, hw, view.x - hw), std::clamp(s.y, hh, view.y - hh)};
}

engine::Vec2 OutScreenIndicator::Unstack(engine::Vec2 at, engine::Vec2 size, const std::vector<engine::Vec2>& taken,
                                         engine::Vec2 view, const std::vector<engine::Rect>& blocked) {
  auto overlaps = [&](engine::Vec2 p) {
    return std::any_of(taken.begin(), taken.end(), [&](engine::Vec2 o) {
             return std::abs(o.x - p.x) < size.x - 0.5f && std::abs(o.y - p.y) < size.y - 0.5f;
           }) ||
           std::any_of(blocked.begin(), blocked.end(), [&](const engine::Rect& r) {
             return p.x + size.x * 0.5f > r.x && p.x - size.x * 0.5f < r.x + r.width && p.y + size.y * 0.5f > r.y &&
                    p.y - size.y * 0.5f < r.y + r.height;
           });
  };
  if (!overlaps(at)) return at;
  // On a left or right edge the arrows line up vertically, on the top or bottom sideways.
  const bool sideEdge = at.x <= size.x * 0.5f + 0.5f || at.x >= view.x - size.x * 0.5f - 0.5f;
  const engine::Vec2 step = sideEdge ? engine::Vec2{0.0f, size.y + kArrowGap} : engine::Vec2{size.x + kArrowGap, 0.0f};
  const float middle = sideEdge ? view.y * 0.5f : view.x * 0.5f;
  const float along = sideEdge ? at.y : at.x;
  const float first = along > middle ? -1.0f : 1.0f;
  // The nearest free spot, toward the middle first at each distance: a HUD bar in one
  // direction must not send the arrow the whole way past it while room is next door.
  for (int n = 1; n <= kMaxUnstackSteps; ++n)
    for (float dir : {first, -first}) {
      const engine::Vec2 p = Clamp(at + step * (dir * static_cast<float>(n)), size, view);
      if (!overlaps(p)) return p;
    }
  return at;
}

void OutScreenIndicator::Start() {
  // An authored camera is kept; the main one only fills a gap.
  if (!activeCamera) activeCamera = engine::Camera2D::main();
}

void OutScreenIndicator::AddTarget(engine::GameObject* targetObject, const std::string& targetType) {
  if (!targetObject) return;
  // Tracked units report their own visibility.
  if (targetObject->GetComponent<UnitBase>() && !targetObject->GetComponent<ObjectGameViewVisibility>())
    targetObject->AddComponent<ObjectGameViewVisibility>();
  Indicator ind;
  ind.target = &targetObject->transform();
  ind.kind = KindOf(targetType);
  targetIndicators.push_back(ind);
  InstantiateIndicators(ind.kind);
}

void OutScreenIndicator::RemoveTarget(engine::GameObject* targetObject) {
  if (!targetObject) return;
  // Removes every entry for this object, so a target added twice loses both arrows.
  std::erase_if(targetIndicators, [&](Indicator& ind) {
    if (ind.target.Get() != &targetObject->transform()) return false;
    if (engine::Transform* ui = ind.indicatorUI.Get()) Destroy(&ui->gameObject());
    return true;
  });
}

void OutScreenIndicator::InstantiateIndicators(int kind) {
  // Only arrows still missing are made: the ones already standing keep their dress.
  for (Indicator& ind : targetIndicators) {
    if (ind.indicatorUI) continue;
    // A kind beyond the authored prefabs gives no template; the entry then stays without an arrow
    // and is only warned about.
    const engine::Template* t = kind >= 0 && kind < static_cast<int>(indicatorPrefab.size()) ? indicatorPrefab[kind] : nullptr;
    if (!t) {
      engine::Log::Warn("Indicator: {} = NULL!", kind);
      continue;
    }
    engine::GameObject* arrow = engine::Instantiate(t, scene(), &transform());
    if (!arrow) continue;
    ind.indicatorUI = &arrow->transform();
    auto* rt = arrow->GetComponent<engine::RectTransform>();
    if (!rt) rt = arrow->AddComponent<engine::RectTransform>();
    rt->SetAnchorsAndPivot({0.0f, 0.0f});
    // Set after the anchors, since the call above sets the pivot too. Clamp reserves half the
    // arrow's size on each side, which is right only with the pivot in the middle.
    rt->pivot = {0.5f, 0.5f};
    ind.rectTransform = rt;
    // Hidden until LateUpdate has tested its target, so it does not flash at an unplaced position.
    arrow->SetActive(false);
  }
}

bool OutScreenIndicator::TargetVisible(const engine::Transform& target, engine::Camera2D& cam) const {
  // A unit's own report first: seen as soon as any drawn part of it is in view.
  if (const UnitBase* unit = target.gameObject().GetComponent<UnitBase>())
    if (auto* v = dynamic_cast<const ObjectGameViewVisibility*>(unit->onScreenVisibilityIndex.Get())) return v->Check();
  // Without one the camera's view test of its middle stands in.
  return cam.IsVisible(target.position() + engine::Vec2{0.0f, kBodyLift});
}

void OutScreenIndicator::Place(Indicator& ind, engine::Camera2D& cam) {
  engine::RectTransform* rt = ind.rectTransform.Get();
  engine::Transform* target = ind.target.Get();
  if (!rt || !target) return;
  const engine::Vec2 s = engine::UI::FromCameraScreen(cam.WorldToScreen(target->position() + engine::Vec2{0.0f, kBodyLift}));
  ind.screen = s;
  rt->anchoredPosition = Clamp(s, rt->sizeDelta, kView) + offset;
  Aim(ind);
}

void OutScreenIndicator::Aim(Indicator& ind) {
  engine::RectTransform* rt = ind.rectTransform.Get();
  if (!rt) return;
  if (auto* arrow = rt->gameObject().GetComponentInChildren<IndicatorArrow>(true)) {
    const engine::Vec2 d = ind.screen - rt->anchoredPosition;
    // On top of its target the arrow has no way to point: it keeps the last one.
    if (d.SqrLength() > 1e-6f) arrow->direction = d.Normalized();
  }
}

void OutScreenIndicator::Separate() {
  // Units standing together would put their arrows on one spot, showing one arrow for
  // many: each later arrow steps along its edge until it overlaps none before it.
  std::vector<engine::Vec2> taken;
  static const std::vector<engine::Rect> none;
  const std::vector<engine::Rect>& hud = blockedRects ? blockedRects(scene()) : none;
  for (Indicator& ind : targetIndicators) {
    engine::RectTransform* rt = ind.rectTransform.Get();
    engine::Transform* ui = ind.indicatorUI.Get();
    if (!rt || !ui || !ui->gameObject().activeSelf()) continue;
    const engine::Vec2 at = Unstack(rt->anchoredPosition - offset, rt->sizeDelta, taken, kView, hud);
    taken.push_back(at);
    if (at.x != rt->anchoredPosition.x - offset.x || at.y != rt->anchoredPosition.y - offset.y) {
      rt->anchoredPosition = at + offset;
      Aim(ind);
    }
  }
}

void OutScreenIndicator::LateUpdate() {
  engine::Camera2D* cam = activeCamera.Get();
  if (!cam) cam = engine::Camera2D::main();
  for (size_t i = 0; i < targetIndicators.size();) {
    Indicator& ind = targetIndicators[i];
    engine::Transform* target = ind.target.Get();
    if (!target) {
      if (engine::Transform* ui = ind.indicatorUI.Get()) Destroy(&ui->gameObject());
      targetIndicators.erase(targetIndicators.begin() + static_cast<long>(i));
      continue;  // the next one moved into this place
    }
    engine::Transform* ui = ind.indicatorUI.Get();
    if (ui && cam && target->gameObject().GetComponent<UnitBase>()) {
      const bool visible = TargetVisible(*target, *cam);
      ui->gameObject().SetActive(!visible);
      if (!visible) Place(ind, *cam);
    }
    ++i;
  }
  Separate();
}

SIDEBRAWL_COMPONENT(OutScreenIndicator);

namespace {
// Initialising this constant registers the section; the scene is searched only when the report is
// written.
const bool kReportSection = [] {
  RunReport::AddSection("indicators", [](nlohmann::json& r) {
    engine::Scene* scene = engine::SceneManager::activeScene();
    const OutScreenIndicator* o = scene ? scene->FindObjectOfType<OutScreenIndicator>(true) : nullptr;
    if (!o) {
      r["indicators"] = nullptr;
      return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const Indicator& ind : o->targetIndicators) {
      // Each reference can be empty on its own, for example a target destroyed since the last
      // LateUpdate, so the entry falls back to an empty name, not shown, or position zero.
      const engine::Transform* t = ind.target.Get();
      const engine::Transform* ui = ind.indicatorUI.Get();
      const engine::RectTransform* rt = ind.rectTransform.Get();
      // Reference pixels from the top-left, as input scripts and the camera count them.
      const engine::Vec2 at = rt ? engine::UI::ToCameraScreen(rt->anchoredPosition) : engine::Vec2{};
      list.push_back({{"kind", OutScreenIndicator::KindName(ind.kind)},
                      {"target", t ? t->gameObject().name() : ""},
                      {"shown", ui && ui->gameObject().activeInHierarchy()},
                      {"screenPosition", {at.x, at.y}}});
    }
    r["indicators"] = list;
  });
  return true;
}();
}  // namespace

}  // namespace game
