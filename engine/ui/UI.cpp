#include "engine/ui/UI.h"

#include <algorithm>
#include <map>

#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/core/Viewport.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// What one pointer chose at its press. The objects are held as Refs and looked up again at each
// later event, since they may be destroyed while the pointer is down.
struct PointerCapture {
  Ref<GameObject> down, drag, click;
  Vec2 pressPosition;
  Vec2 lastPosition;
};

struct UIState {
  std::vector<Canvas*> canvases;
  std::map<int, PointerCapture> captures;
  Connection inputConnection;
  Connection sceneConnection;
};
// Never destroyed: canvases of a scene torn down at exit unregister after statics go.
UIState& S() {
  static UIState* s = new UIState;
  return *s;
}

// The part of the view a masked branch may draw and be touched in (reference pixels).
struct MaskState {
  bool active = false;
  Rect rect;

  MaskState Child(const GameObject& object, const UILayout& layout) const {
    const RectMask* m = object.GetComponent<RectMask>();
    if (!m || !m->enabled()) return *this;
    MaskState out;
    out.active = true;
    out.rect = layout.rect;
    if (active) {
      const float x0 = std::max(rect.x, layout.rect.x), y0 = std::max(rect.y, layout.rect.y);
      const float x1 = std::min(rect.x + rect.width, layout.rect.x + layout.rect.width);
      const float y1 = std::min(rect.y + rect.height, layout.rect.y + layout.rect.height);
      out.rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return out;
  }
};

// Visits the graphics of one canvas in drawing order (parents before children,
// siblings in order), with their layout, group and mask state. A child canvas is
// skipped: it is drawn and hit as a canvas of its own.
template <class F>
void VisitGraphics(GameObject& object, const UILayout& layout, const GroupState& group, const MaskState& parentMask,
                   bool isRoot, F& f) {
  if (!object.activeInHierarchy()) return;
  if (!isRoot && object.GetComponent<Canvas>()) return;
  // A mask clips what is under it, its own graphic included.
  const MaskState mask = parentMask.Child(object, layout);
  for (auto& c : object.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->enabled()) f(*g, layout, group, mask);
  }
  for (Transform* child : object.transform().children()) {
    GameObject& go = child->gameObject();
    VisitGraphics(go, RectTransform::Child(layout, go), GroupState::Child(group, go), mask, false, f);
  }
}

template <class F>
void VisitCanvas(Canvas& canvas, F& f) {
  GameObject& root = canvas.gameObject();
  VisitGraphics(root, canvas.RootLayout(), GroupState::Of(root), MaskState{}, true, f);
}

// The nearest object from `hit` up that has a handler of type H, with those handlers.
template <class H>
GameObject* FindHandlerObject(GameObject* hit) {
  for (GameObject* g = hit; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
    // A disabled handler does not end the search; the event can go to a parent instead.
    for (auto& c : g->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return g;
  }
  return nullptr;
}

template <class H, class Call>
void Send(GameObject* target, Call&& call) {
  if (!target) return;
  // Handlers may add or remove components; collect first.
  std::vector<Ref<Component>> handlers;
  for (auto& c : target->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
  // Each handler is checked again just before its call, because an earlier one may have destroyed
  // or disabled it.
  for (auto& ref : handlers)
    if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}

bool IsWithin(GameObject* object, GameObject* ancestor) {
  // An object counts as within itself; a null object is within nothing.
  for (GameObject* g = object; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    if (g == ancestor) return true;
  return false;
}

void EnsureHooked() {
  auto& s = S();
  // Both connections are made together, so this one test keeps either from being made twice.
  if (s.inputConnection.Connected()) return;
  s.inputConnection = Input::pointerEvents().Connect(&UI::Dispatch);
  // Canvases kept across scene loads (the fade) move into scenes that may have none of
  // their own, so every loaded scene draws the interface.
  s.sceneConnection = SceneManager::sceneLoaded().Connect([](Scene& scene) { scene.System<UISystem>(); });
}

}  // namespace

void UI::Register(Canvas* canvas) {
  EnsureHooked();
  auto& v = S().canvases;
  // A canvas listed twice would be drawn twice.
  if (std::find(v.begin(), v.end(), canvas) == v.end()) v.push_back(canvas);
}

void UI::Unregister(Canvas* canvas) { std::erase(S().canvases, canvas); }

std::vector<Canvas*> UI::SortedCanvases() {
  std::vector<Canvas*> out = S().canvases;
  // World-space canvases come first and so lie under the others whatever their sortingOrder: one
  // with order 10 is still below a screen canvas with order 0. Equal orders fall back to the
  // enable serial, the later one on top.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->isWorldSpace() != b->isWorldSpace()) return a->isWorldSpace();
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->enableSerial() < b->enableSerial();
  });
  return out;
}

GameObject* UI::Raycast(Vec2 position) {
  auto canvases = SortedCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if ((*it)->isWorldSpace()) continue;
    GameObject* top = nullptr;  // the last hit in drawing order is the one on top
    auto visit = [&](Graphic& g, const UILayout& layout, const GroupState& group, const MaskState& mask) {
      if (mask.active && !mask.rect.Contains(position)) return;
      if (g.raycastTarget && group.blocksRaycasts && g.HitTest(layout.rect, position)) top = &g.gameObject();
    };
    VisitCanvas(**it, visit);
    if (top) return top;
  }
  return nullptr;
}

bool UI::IsPointerOverUI(int pointerId) {
  const Pointer* p = Input::GetPointer(pointerId);
  return p && Raycast(p->position) != nullptr;
}

bool UI::IsPointerOverUI() {
  const Pointer* p = Input::primaryPointer();
  return Raycast(p ? p->position : Input::mousePosition()) != nullptr;
}

void UI::Dispatch(const PointerEvent& e) {
  auto& captures = S().captures;
  PointerEventData data;
  data.pointerId = e.pointerId;
  data.position = e.position;
  data.delta = e.delta;
  switch (e.kind) {
    case PointerEvent::Kind::Down: {
      GameObject* hit = Raycast(e.position);
      PointerCapture cap;
      cap.down = FindHandlerObject<IPointerDownHandler>(hit);
      cap.drag = FindHandlerObject<IDragHandler>(hit);
      cap.click = FindHandlerObject<IPointerClickHandler>(hit);
      cap.pressPosition = cap.lastPosition = e.position;
      captures[e.pointerId] = cap;
      data.pressPosition = e.position;
      data.pressTarget = cap.down.Get();
      data.hit = hit;
      Send<IPointerDownHandler>(cap.down.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
      break;
    }
    case PointerEvent::Kind::Move: {
      auto it = captures.find(e.pointerId);
      if (it == captures.end()) return;
      it->second.lastPosition = e.position;
      GameObject* drag = it->second.drag.Get();
      if (!drag) return;
      data.pressPosition = it->second.pressPosition;
      data.pressTarget = it->second.down.Get();
      data.hit = Raycast(e.position);
      Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
      break;
    }
    case PointerEvent::Kind::Up: {
      auto it = captures.find(e.pointerId);
      if (it == captures.end()) return;
      PointerCapture cap = it->second;
      captures.erase(it);
      data.pressPosition = cap.pressPosition;
      data.pressTarget = cap.down.Get();
      data.hit = Raycast(e.position);
      Send<IPointerUpHandler>(cap.down.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      // A press that dragged a scrolling area scrolled it; it does not also tap what lies in it.
      const bool scrolled = cap.drag.Get() && cap.click.Get() && IsWithin(cap.click.Get(), cap.drag.Get()) &&
                            (e.position - cap.pressPosition).Length() > kDragThreshold;
      if (GameObject* click = cap.click.Get(); click && !scrolled && IsWithin(data.hit, click))
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
      break;
    }
  }
}

// Sends no release: the held objects get no OnPointerUp, and those pointers are ignored until they
// press again.
void UI::ResetPointers() { S().captures.clear(); }

namespace {
template <class F>
void VisitObjects(GameObject& object, bool isRoot, F& f) {
  if (!object.activeInHierarchy()) return;
  if (!isRoot && object.GetComponent<Canvas>()) return;
  f(object);
  for (Transform* child : object.transform().children()) VisitObjects(child->gameObject(), false, f);
}

template <class F>
void VisitOverlayObjects(F& f) {
  for (Canvas* canvas : UI::SortedCanvases())
    if (!canvas->isWorldSpace() && canvas->isActiveAndEnabled()) VisitObjects(canvas->gameObject(), true, f);
}

// Scripts tap interface elements by name.
const bool kLocatorInstalled = [] {
  InputScript::SetElementLocator([](const std::string& name, Vec2& center) {
    GameObject* g = UI::FindElement(name);
    if (!g) return false;
    center = RectTransform::Of(*g).rect.Center();
    return true;
  });
  return true;
}();
}  // namespace

GameObject* UI::FindElement(const std::string& name) {
  GameObject* found = nullptr;
  auto visit = [&](GameObject& g) {
    if (g.name() == name && g.GetComponent<RectTransform>()) found = &g;
  };
  VisitOverlayObjects(visit);
  return found;
}

std::vector<UI::ButtonInfo> UI::ActiveButtons() {
  std::vector<ButtonInfo> out;
  auto visit = [&](GameObject& g) {
    if (auto* b = g.GetComponent<Button>(); b && b->enabled())
      out.push_back({&g, RectTransform::Of(g).rect, b->IsInteractable()});
  };
  VisitOverlayObjects(visit);
  return out;
}

namespace {
Rect BoundsInWindow(const Affine2& m, Rect r) {
  // All four corners are needed, because a flip or rotation can make any of them the smallest or
  // largest.
  Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
               m.Apply({r.x + r.width, r.y + r.height})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Rect UIDrawContext::ToWindow(Rect r) const { return BoundsInWindow(painter->transform(), r); }
Rect UIDrawContext::OverlayToWindow(Rect r) { return BoundsInWindow(ReferenceToWindow(), r); }

// Flips y as it scales. With scale 2 and the area's top at 30, reference y 0 lands at 30 + 720 * 2
// = 1470 and y 720 at 30.
Affine2 UIDrawContext::ReferenceToWindow() {
  const Rect a = Viewport::area();
  const float s = Viewport::scale();
  Affine2 m;
  m.a = s;
  m.d = -s;
  m.tx = a.x;
  m.ty = a.y + Viewport::kReferenceHeight * s;
  return m;
}

// Same scale and left edge, but y is not flipped: 0 is the top of the area.
Affine2 UIDrawContext::TopDownToWindow() {
  const Rect a = Viewport::area();
  const float s = Viewport::scale();
  Affine2 m;
  m.a = s;
  m.d = s;
  m.tx = a.x;
  m.ty = a.y;
  return m;
}

void UI::Draw(Scene& scene, Renderer& renderer) {
  auto canvases = SortedCanvases();
  std::erase_if(canvases, [&](Canvas* c) { return &c->scene() != &scene; });
  if (canvases.empty()) return;
  Painter painter(renderer);
  // Nothing of the interface spills into the letterbox bars.
  painter.PushClip(Viewport::area());
  const Camera2D* camera = Camera2D::main();
  for (Canvas* canvas : canvases) {
    Affine2 toWindow = UIDrawContext::ReferenceToWindow();
    if (canvas->isWorldSpace()) {
      if (!camera) continue;
      toWindow = camera->WorldToWindow() * canvas->transform().localToWorld();
    }
    auto visit = [&](Graphic& g, const UILayout& layout, const GroupState& group, const MaskState& mask) {
      if (group.alpha <= 0.0f) return;
      UIDrawContext ctx;
      ctx.painter = &painter;
      ctx.rect = layout.rect;
      ctx.unitScale = layout.unitScale.y;
      ctx.alpha = group.alpha;
      painter.SetTransform(toWindow);
      if (mask.active) painter.PushClip(ctx.ToWindow(mask.rect));
      g.Draw(ctx);
      if (mask.active) painter.PopClip();
    };
    VisitCanvas(*canvas, visit);
  }
  painter.PopClip();
  painter.Flush();
}

void UISystem::Render(Scene& scene) {
  // An explicit target takes precedence over the frame's renderer; with neither, nothing is drawn.
  Renderer* r = target_ ? target_ : Graphics::frameRenderer();
  if (r) UI::Draw(scene, *r);
}

}  // namespace engine
