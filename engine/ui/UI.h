#pragma once
// The interface as a whole: the enabled canvases, raycasts, pointer dispatch and
// drawing.
//
// Pointer events from engine::Input are dispatched as they arrive (between frames), so
// a press and release shorter than a frame still reach their button, and handlers have
// run before the next frame's physics steps read a stick. See PointerEvents.h for who
// gets which event.
//
// Space: reference pixels, y up from the bottom-left (Input's pointer space). The world
// camera's screen positions (Camera2D::WorldToScreen) count y down from the top;
// FromCameraScreen / ToCameraScreen convert.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Graphic;
class Renderer;

class UI {
 public:
  // Whether pointer `pointerId` (Input's ids: 0 is the first finger or the mouse) is over
  // an interface element that takes touches. A pointer that has just been released
  // still counts at the place it left, for the frame that sees its release.
  static bool IsPointerOverUI(int pointerId);
  // The same for the primary pointer, or the mouse when no pointer is down.
  static bool IsPointerOverUI();
  // The object of the topmost raycast target at `position` on an overlay canvas;
  // nullptr over nothing.
  static GameObject* Raycast(Vec2 position);

  // Enabled canvases, back to front: world-space ones first, then overlays by sortingOrder.
  static std::vector<Canvas*> SortedCanvases();

  // Draws the canvases of `scene` into `renderer`, back to front.
  static void Draw(Scene& scene, Renderer& renderer);

  // The frontmost active object named `name` with a rectangle on an enabled overlay
  // canvas (the target of an input script's tap); nullptr when there is none.
  static GameObject* FindElement(const std::string& name);

  // Every active button on an enabled overlay canvas, back to front, with its rectangle.
  struct ButtonInfo {
    GameObject* object = nullptr;
    Rect rect;  // reference pixels, y up
    bool interactable = false;
  };
  static std::vector<ButtonInfo> ActiveButtons();

  static Vec2 FromCameraScreen(Vec2 topDownPx) { return Input::FromReferenceTopDown(topDownPx); }
  static Vec2 ToCameraScreen(Vec2 uiPx) { return Input::FromReferenceTopDown(uiPx); }

  // Sends one pointer event (Input calls this through its pointerEvents()).
  static void Dispatch(const PointerEvent& e);
  // Forgets captured pointers (tests; scene changes end every press).
  static void ResetPointers();

  static void Register(Canvas* canvas);
  static void Unregister(Canvas* canvas);
};

// Draws every canvas after the world, in the render phase of the scene.
class UISystem : public SceneSystem {
 public:
  static constexpr int kOrder = 2000;  // after RenderSystem (1000)
  int order() const override { return kOrder; }
  void Render(Scene& scene) override;
  // Draws into this renderer instead of Graphics::renderer() (tests, tools).
  void SetTarget(Renderer* renderer) { target_ = renderer; }

 private:
  Renderer* target_ = nullptr;
};

}  // namespace engine
