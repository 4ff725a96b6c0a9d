#pragma once
// A floating stick whose background follows the thumb once it is pushed past
// `moveThreshold`, so a long drag keeps full deflection without running off the base.
#include "game/input/Joystick.h"

namespace game {

class DynamicJoystick : public Joystick {
 public:
  float moveThreshold = 1.0f;  // deflection beyond which the background follows

  void Start() override;
  void Press(engine::Vec2 pointer) override;
  void Lift(engine::Vec2 pointer) override;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    Joystick::Describe(f);
    f.Field("moveThreshold", &DynamicJoystick::moveThreshold).Range(0, engine::Limits::kDistance);
  }

 protected:
  void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius) override;
};

}  // namespace game
