#pragma once
// A stick whose kind is chosen at run time (a settings toggle): fixed, floating or
// dynamic. Rather than hiding, its background fades to a faint 0.1 while untouched so
// the player still sees where the stick lives.
#include "engine/ui/CanvasGroup.h"
#include "game/input/Joystick.h"

namespace game {

enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };

class VariableJoystick : public Joystick {
 public:
  float moveThreshold = 1.0f;
  JoystickType joystickType = JoystickType::Fixed;
  engine::Vec2 fixedPosition;  // the authored background position
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Start() override;
  void SetMode(JoystickType type);
  void JoystickRelease(bool isRelease);
  void Press(engine::Vec2 pointer) override;
  void Lift(engine::Vec2 pointer) override;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    Joystick::Describe(f);
    f.Field("moveThreshold", &VariableJoystick::moveThreshold).Range(0, engine::Limits::kDistance)
        .Field("joystickType", &VariableJoystick::joystickType)
        .Field("canvasGroup", &VariableJoystick::canvasGroup);
  }

 protected:
  void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius) override;
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::JoystickType, "Fixed", "Floating", "Dynamic");
