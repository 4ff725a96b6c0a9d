/*
 * Moves the hidden background to the press, shows it until release, and leaves the stick's
 * arithmetic to Joystick.
 */
#include "game/input/FloatingJoystick.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void FloatingJoystick::Start() {
  Joystick::Start();
  SetBackgroundVisible(false);
}

void FloatingJoystick::Press(engine::Vec2 pointer) {
  // Moved before the base press, which measures from the background's centre.
  SetBackgroundPosition(PointerToAnchored(pointer));
  SetBackgroundVisible(true);
  Joystick::Press(pointer);
}

void FloatingJoystick::Lift(engine::Vec2 pointer) {
  SetBackgroundVisible(false);
  Joystick::Lift(pointer);
}

SIDEBRAWL_COMPONENT(FloatingJoystick);

}  // namespace game
