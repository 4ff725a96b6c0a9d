#pragma once
// The stick that appears under the thumb: the background jumps to the press and hides
// on release, so the player never has to find it.
#include "game/input/Joystick.h"

namespace game {

class FloatingJoystick : public Joystick {
 public:
  void Start() override;
  void Press(engine::Vec2 pointer) override;
  void Lift(engine::Vec2 pointer) override;

  template <class C>
  static void Describe(engine::Fields<C>& f) { Joystick::Describe(f); }
};

}  // namespace game
