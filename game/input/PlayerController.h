#pragma once
// The scene's player input: keys and the on-screen stick become calls on the player
// fighter's hub. Attack and skill requests travel as action strings written into the
// hub's `actionQueue`; walking, jumping and dropping are direct calls every physics
// step. Pausing and game over are the hub's business, not this one's.
//
// Keys (development aids beside the touch controls): Space toggles keyboard mode;
// D attack, A skill A, S skill D, Q ultimate (both modes); arrows walk, jump and drop
// and X blocks (keyboard mode); N logs a stick reset. A touch leaves keyboard mode: a
// phone has no keys.
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/input/Joystick.h"

namespace game {

class CharacterMainController;

// The camera's "the player forces a drop in the air" flag; the follow camera
// implements it to look further down.
class CameraForceDown {
 public:
  virtual ~CameraForceDown() = default;
  virtual void SetForceDown(bool value) = 0;
};

class PlayerController : public engine::Component {
 public:
  static inline PlayerController* instance = nullptr;

  engine::Ref<CharacterMainController> mainControl;  // found lazily from the unit registry
  engine::Ref<Joystick> joystick;
  bool isUsingKeyboard = true;
  bool flagSimulate = false;  // scripted control has been released once already

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;

  // 0 "Normal Attack", 1 "Skill A", 2 "Skill D", 3 "Skill U"; other indices do nothing.
  void ButtonInput(int index);
  void SwitchJoyStick() { isUsingKeyboard = !isUsingKeyboard; }
  void ResetJoystick();

  static const char* ActionName(int index);

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("joystick", &PlayerController::joystick).Field("isUsingKeyboard", &PlayerController::isUsingKeyboard);
  }

 private:
  void FindPlayer();
  void SetCameraForceDown(bool value);
  void KeyboardStep(CharacterMainController& hub);
  void JoystickStep(CharacterMainController& hub);

  HookRef<CameraForceDown> camera_;
  bool cameraSearched_ = false;
};

}  // namespace game
