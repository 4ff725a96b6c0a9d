#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SIDEBRAWL_COMPONENT(LayoutElement);
SIDEBRAWL_COMPONENT(VerticalLayoutGroup);
SIDEBRAWL_COMPONENT(HorizontalLayoutGroup);

void LayoutElement::Describe(Fields<LayoutElement>& f) {
  f.Field("ignoreLayout", &LayoutElement::ignoreLayout);
  f.Field("preferredWidth", &LayoutElement::preferredWidth).Range(-1, Limits::kCount);
  f.Field("preferredHeight", &LayoutElement::preferredHeight).Range(-1, Limits::kCount);
}

namespace {

LayoutGroup* EnabledGroup(const GameObject& object) {
  LayoutGroup* g = object.GetComponent<LayoutGroup>();
  return g && g->enabled() ? g : nullptr;
}

// Groups nested below `t` lay out before the group above reads their sizes.
void RebuildNested(Transform& t) {
  for (Transform* child : t.children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf()) continue;
    if (LayoutGroup* g = EnabledGroup(go)) g->Rebuild();
    else RebuildNested(*child);
  }
}

struct Item {
  RectTransform* rt;
  Vec2 size;
};

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void LayoutGroup::Rebuild() {
  RebuildNested(transform());
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;

  std::vector<Item> items;
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    auto* crt = go.GetComponent<RectTransform>();
    if (!go.activeSelf() || !crt) continue;
    const LayoutElement* element = go.GetComponent<LayoutElement>();
    if (element && element->ignoreLayout) continue;
    // A child authored with stretched anchors keeps the size it had; from here on its
    // anchors meet and sizeDelta is its size.
    Vec2 size = crt->anchorMin == crt->anchorMax ? crt->sizeDelta : crt->GetSize();
    if (controlMain && element) {
      const float preferred = vertical_ ? element->preferredHeight : element->preferredWidth;
      if (preferred >= 0) Axis(size, main) = preferred;
    }
    items.push_back({crt, size});
  }

  const Vec2 padStart{padding.left, padding.top}, padEnd{padding.right, padding.bottom};
  float mainContent = 0, crossContent = 0;
  for (const Item& it : items) {
    mainContent += Axis(it.size, main);
    crossContent = std::max(crossContent, Axis(it.size, cross));
  }
  if (!items.empty()) mainContent += spacing * static_cast<float>(items.size() - 1);
  Vec2 content;
  Axis(content, main) = mainContent;
  Axis(content, cross) = crossContent;
  contentSize_ = content + padStart + padEnd;

  if (fitWidth) rt->sizeDelta.x = contentSize_.x;
  if (fitHeight) rt->sizeDelta.y = contentSize_.y;
  const Vec2 inner = rt->GetSize() - padStart - padEnd;

  const int a = static_cast<int>(childAlignment);
  const Vec2 along{(a % 3) * 0.5f, (a / 3) * 0.5f};  // 0 left/top, 0.5 centre, 1 right/bottom
  float cursor = Axis(padStart, main) + (Axis(inner, main) - mainContent) * Axis(along, main);
  for (Item& it : items) {
    if (controlCross) Axis(it.size, cross) = Axis(inner, cross);
    // Offsets from the group's top-left corner, x right and y down.
    Vec2 at;
    Axis(at, main) = cursor;
    Axis(at, cross) = Axis(padStart, cross) + (Axis(inner, cross) - Axis(it.size, cross)) * Axis(along, cross);
    cursor += Axis(it.size, main) + spacing;
    RectTransform& c = *it.rt;
    c.SetAnchors({0, 1}, {0, 1});
    c.sizeDelta = it.size;
    c.anchoredPosition = {at.x + c.pivot.x * it.size.x, -(at.y + (1 - c.pivot.y) * it.size.y)};
  }
}

void LayoutGroup::LateUpdate() {
  // The outermost group lays out the nest, inner groups first.
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (p->gameObject().activeInHierarchy() && EnabledGroup(p->gameObject())) return;
  Rebuild();
}

}  // namespace engine
