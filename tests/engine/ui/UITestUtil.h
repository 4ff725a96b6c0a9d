/*
 * Gives the interface tests a fresh scene with one canvas, helpers that place widgets by a single
 * anchor point, and a probe that logs pointer events as text. The fixture resets the clock, input,
 * pointer state and window size, which are shared by the whole process, so tests do not depend on
 * their order. A fixture that overrides SetUp has to call this one before it uses the canvas.
 */
#pragma once
// Small builders for interface tests: a canvas and widgets placed by anchors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Viewport.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace uitest {

using namespace engine;

// A null parent makes a root object. Both anchors are the same point, so size is the full size,
// not a margin.
inline GameObject* AddRect(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                           Vec2 size) {
  GameObject* g = scene.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);  // pivot stays centred: pos is the centre from the anchor
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return g;
}

inline Image* AddImage(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  return AddRect(scene, parent, name, anchor, pos, size)->AddComponent<Image>();
}

// Records the pointer events an object gets.
class PointerProbe : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  std::vector<std::string> seen;
  void OnPointerDown(const PointerEventData& e) override { seen.push_back("down " + std::to_string(e.pointerId)); }
  void OnDrag(const PointerEventData& e) override {
    // x is cut to a whole number, so logs can be compared as exact strings.
    seen.push_back("drag " + std::to_string(e.pointerId) + " " + std::to_string(int(e.position.x)));
  }
  void OnPointerUp(const PointerEventData& e) override { seen.push_back("up " + std::to_string(e.pointerId)); }
};

class UIFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::Reset();
    UI::ResetPointers();
    Viewport::SetWindowSize(1280, 720);
    canvasObject = scene.CreateGameObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  // The scene is a member and outlives this call, so pointer state is dropped while the widgets it
  // may refer to still exist.
  void TearDown() override {
    Input::Reset();
    UI::ResetPointers();
    Viewport::SetWindowSize(1280, 720);
  }
  Scene scene;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace uitest
