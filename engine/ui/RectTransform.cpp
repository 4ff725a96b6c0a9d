#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/ui/Canvas.h"

namespace engine {

SIDEBRAWL_COMPONENT(RectTransform);

void RectTransform::Describe(Fields<RectTransform>& f) {
  // A shorthand, not a state of its own: reading it sets both anchors.
  f.list().push_back({"anchor", [](const nlohmann::json& j, void* object, LoadContext& ctx) {
                        AnchorPreset preset = AnchorPreset::none;
                        ReadValue(j, preset, ctx);
                        static_cast<RectTransform*>(object)->ApplyAnchor(preset);
                      }});
  f.Field("anchorMin", &RectTransform::anchorMin).Range(-Limits::kScale, Limits::kScale);
  f.Field("anchorMax", &RectTransform::anchorMax).Range(-Limits::kScale, Limits::kScale);
  f.Field("pivot", &RectTransform::pivot).Range(-Limits::kScale, Limits::kScale);
  f.Field("anchoredPosition", &RectTransform::anchoredPosition).Range(-Limits::kCount, Limits::kCount);
  f.Field("sizeDelta", &RectTransform::sizeDelta).Range(-Limits::kCount, Limits::kCount);
}

void RectTransform::ApplyAnchor(AnchorPreset preset) {
  static constexpr Vec2 kPoints[] = {{0, 0},   {0.5f, 0}, {1, 0},   {0, 0.5f}, {0.5f, 0.5f},
                                     {1, 0.5f}, {0, 1},    {0.5f, 1}, {1, 1}};
  if (preset == AnchorPreset::none) return;
  if (preset == AnchorPreset::stretch) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
  } else {
    // The table follows the enum's order with `none` left out: topRight is 9 and reads entry 8,
    // {1, 1}. Reorder both together.
    anchorMin = anchorMax = kPoints[static_cast<int>(preset) - 1];
  }
}

UILayout RectTransform::Child(const UILayout& parent, const GameObject& object) {
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) return parent;
  const Transform& t = object.transform();
  const Rect& p = parent.rect;
  const Vec2 u = parent.unitScale;
  float ax0 = p.x + p.width * rt->anchorMin.x, ax1 = p.x + p.width * rt->anchorMax.x;
  float ay0 = p.y + p.height * rt->anchorMin.y, ay1 = p.y + p.height * rt->anchorMax.y;
  Vec2 offset = rt->anchoredPosition + t.localPosition();
  // Stretched over a 400 wide parent with sizeDelta.x -20 and unit scale 2, the width is 400 - 40
  // = 360.
  Vec2 size{(ax1 - ax0) + rt->sizeDelta.x * u.x, (ay1 - ay0) + rt->sizeDelta.y * u.y};
  Vec2 pivotAt{ax0 + (ax1 - ax0) * rt->pivot.x + offset.x * u.x, ay0 + (ay1 - ay0) * rt->pivot.y + offset.y * u.y};
  Vec2 s = t.localScale();
  // A mirrored Transform (negative scale) must not give a negative size.
  s = {std::fabs(s.x), std::fabs(s.y)};
  size = {size.x * s.x, size.y * s.y};
  UILayout out;
  // The pivot point was fixed before scaling, so the rectangle grows and shrinks around it.
  out.rect = {pivotAt.x - size.x * rt->pivot.x, pivotAt.y - size.y * rt->pivot.y, size.x, size.y};
  out.unitScale = {u.x * s.x, u.y * s.y};
  return out;
}

UILayout RectTransform::Of(const GameObject& object) {
  // Tested first, so a canvas takes its root layout and its own RectTransform is not consulted
  // here.
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootLayout();
  const Transform* parent = object.transform().parent();
  UILayout base = parent ? Of(parent->gameObject()) : Canvas::ViewLayout(1.0f);
  return Child(base, object);
}

Rect RectTransform::GetScreenRect() const { return Of(gameObject()).rect; }

Vec2 RectTransform::GetSize() const {
  UILayout l = Of(gameObject());
  // An axis scaled to zero reports 0 instead of dividing by zero.
  return {l.unitScale.x != 0 ? l.rect.width / l.unitScale.x : 0, l.unitScale.y != 0 ? l.rect.height / l.unitScale.y : 0};
}

}  // namespace engine
