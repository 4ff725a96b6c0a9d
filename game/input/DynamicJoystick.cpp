/*
 * Shows the stick under the press, lets its background trail a thumb that goes too far, and hides
 * it on release.
 */
#include "game/input/DynamicJoystick.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"

namespace game {

void DynamicJoystick::Start() {
  // A negative threshold would count every deflection as past it.
  moveThreshold = std::fabs(moveThreshold);
  Joystick::Start();
  SetBackgroundVisible(false);
}

void DynamicJoystick::Press(engine::Vec2 pointer) {
  SetBackgroundPosition(PointerToAnchored(pointer));
  SetBackgroundVisible(true);
  Joystick::Press(pointer);
}

void DynamicJoystick::Lift(engine::Vec2 pointer) {
  SetBackgroundVisible(false);
  Joystick::Lift(pointer);
}

void DynamicJoystick::HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius) {
  if (magnitude > moveThreshold) {
    // Only the excess moves the background: magnitude 1.5, threshold 1 and radius 100 shift it by
    // 50.
    engine::Vec2 difference = engine::Vec2::Scale(normalised * (magnitude - moveThreshold), radius);
    SetBackgroundPosition(BackgroundPosition() + difference);
  }
  Joystick::HandleInput(magnitude, normalised, radius);
}

SIDEBRAWL_COMPONENT(DynamicJoystick);

}  // namespace game
