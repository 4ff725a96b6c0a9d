#pragma once
// The stick whose background stays where it was authored.
#include "game/input/Joystick.h"

namespace game {

class FixedJoystick : public Joystick {
 public:
  static void Describe(engine::Fields<FixedJoystick>& f) { Joystick::Describe(f); }
};

}  // namespace game
