#pragma once
// The on-screen stick. A press or drag turns the pointer's offset from the background's
// centre into `input` (each axis in [-1, 1]); the readings `Horizontal` and `Vertical`
// snap it to -1, 0 or 1 by angle so that a jump needs the stick near straight up and a
// walk is not lost to a slightly diagonal thumb. Variants only change where the
// background sits (FloatingJoystick, DynamicJoystick, VariableJoystick).
//
// Positions are in interface pixels, y up (engine::Input's pointer space).
#include <type_traits>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/units/UnitHooks.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace game {

class CharacterMainController;

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public engine::Component,
                 public PlayerStick,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
 public:
  float handleRange = 1.0f;  // fraction of the background radius the handle travels
  float deadZone = 0.0f;     // magnitudes at or below read as no input
  float tempDeadZone = 0.0f; // the authored dead zone, restored by drags
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = true;
  bool snapY = true;
  engine::Ref<engine::RectTransform> background;
  engine::Ref<engine::RectTransform> handle;
  engine::Ref<engine::RectTransform> baseRect;
  engine::Ref<engine::Canvas> canvas;
  engine::Vec2 input;
  engine::Ref<CharacterMainController> playerCharacter;
  bool playerOnAir = false;

  float Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }
  float Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }
  engine::Vec2 Direction() const { return {Horizontal(), Vertical()}; }

  void Start() override;
  void Update() override;

  // Fed by the interface's pointer events; a press is handled as a drag.
  void OnPointerDown(const engine::PointerEventData& e) override { Press(e.position); }
  void OnDrag(const engine::PointerEventData& e) override { DragTo(e.position); }
  void OnPointerUp(const engine::PointerEventData& e) override { Lift(e.position); }
  // The same with a bare pointer position (interface pixels).
  virtual void Press(engine::Vec2 pointer);
  void DragTo(engine::Vec2 pointer);
  virtual void Lift(engine::Vec2 pointer);
  // Lets go: no input, handle back in the middle.
  void Release();

  // The drag step without the widgets: `centre` and `radius` of the background in
  // interface pixels, `scaleFactor` of the canvas.
  void Drag(engine::Vec2 pointer, engine::Vec2 centre, engine::Vec2 radius, float scaleFactor);
  // Centre and half size of the background in interface pixels.
  engine::Vec2 BackgroundCentre() const;
  engine::Vec2 BackgroundRadius() const;

  void DragDeadZone();
  float SnapFloat(float value, AxisOptions snapAxis) const;

  // The unit registry hands over the player's fighter when it registers.
  void SetPlayerCharacter(FighterHub* hub) override;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("handleRange", &Joystick::handleRange).Range(0, engine::Limits::kDistance)
        .Field("deadZone", &Joystick::deadZone).Range(0, 1)
        .Field("axisOptions", &Joystick::axisOptions)
        .Field("snapX", &Joystick::snapX)
        .Field("snapY", &Joystick::snapY)
        .Field("background", &Joystick::background).Required()
        .Field("handle", &Joystick::handle).Required();
  }

 protected:
  // Applies the dead zone and clamps to the unit circle; the dynamic stick also drags
  // its background along here.
  virtual void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius);
  void SetHandlePosition(engine::Vec2 anchored);
  void SetBackgroundPosition(engine::Vec2 anchored);
  engine::Vec2 BackgroundPosition() const;
  // An interface point as an anchored position inside baseRect.
  engine::Vec2 PointerToAnchored(engine::Vec2 pointer) const;
  void SetBackgroundVisible(bool visible);
  float CanvasScale() const;
  void StartWidgets();

 private:
  bool PlayerCanFly() const;
  void FormatInput();
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::AxisOptions, "Both", "Horizontal", "Vertical");
