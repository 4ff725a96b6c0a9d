/*
 * Moves and fades the stick's background around the base Joystick's own handling of presses and
 * drags.
 */
#include "game/input/VariableJoystick.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"

namespace game {

void VariableJoystick::Start() {
  Joystick::Start();
  // Must be read before anything moves the background, because SetMode returns to this position in
  // Fixed mode.
  fixedPosition = BackgroundPosition();
  SetMode(joystickType);
  JoystickRelease(true);
}

void VariableJoystick::SetMode(JoystickType type) {
  joystickType = type;
  if (type == JoystickType::Fixed) SetBackgroundPosition(fixedPosition);
}

void VariableJoystick::JoystickRelease(bool isRelease) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = isRelease ? 0.1f : 1.0f;
}

void VariableJoystick::Press(engine::Vec2 pointer) {
  // Moves the background under the pointer before the base class handles the press.
  if (joystickType != JoystickType::Fixed) SetBackgroundPosition(PointerToAnchored(pointer));
  JoystickRelease(false);
  Joystick::Press(pointer);
}

void VariableJoystick::Lift(engine::Vec2 pointer) {
  JoystickRelease(true);
  Joystick::Lift(pointer);
}

void VariableJoystick::HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius) {
  if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold) {
    // Only the excess over the threshold moves the background: magnitude 1.5, threshold 1 and
    // radius 100 shift it 50 along the drag.
    engine::Vec2 difference = engine::Vec2::Scale(normalised * (magnitude - moveThreshold), radius);
    SetBackgroundPosition(BackgroundPosition() + difference);
  }
  Joystick::HandleInput(magnitude, normalised, radius);
}

SIDEBRAWL_COMPONENT(VariableJoystick);

}  // namespace game
