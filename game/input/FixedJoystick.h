#pragma once
// The stick whose background stays where it was authored.
#include "game/input/Joystick.h"

namespace game {

class FixedJoystick : public Joystick {
 public:
  template <class C>
  static void Describe(engine::Fields<C>& f) { Joystick::Describe(f); }
};

}  // namespace game
