#include "game/input/PlayerController.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/input/Joystick.h"
#include "game/units/CharacterCounter.h"
#include "game/units/Stats.h"

namespace game {

namespace {
// The position is the index ButtonInput takes, so reordering this changes what each button does.
constexpr const char* kActions[] = {CharacterMainController::kNormalAttack, CharacterMainController::kSkillA,
                                    CharacterMainController::kSkillD, CharacterMainController::kSkillU};
}  // namespace

const char* PlayerController::ActionName(int index) {
  return (index >= 0 && index < 4) ? kActions[index] : nullptr;
}

void PlayerController::Awake() { instance = this; }

void PlayerController::OnDestroy() {
  // Only the current instance clears the pointer, so destroying an older controller does not drop
  // a newer one.
  if (instance == this) instance = nullptr;
}

void PlayerController::ButtonInput(int index) {
  CharacterMainController* hub = mainControl.Get();
  const char* action = ActionName(index);
  if (!hub || !action || hub->isSimulated) return;
  // Overwrites whatever is in the queue, so the last request wins.
  hub->actionQueue = action;
}

void PlayerController::ResetJoystick() { engine::Log::Info("RESET JOYSTICK"); }

void PlayerController::FindPlayer() {
  // Keeps the fighter it has; otherwise the registry is asked again on each frame.
  if (mainControl || !CharacterCounter::instance) return;
  if (engine::GameObject* player = CharacterCounter::instance->player.Get())
    mainControl = player->GetComponent<CharacterMainController>();
}

void PlayerController::Update() {
  if (engine::Input::GetKeyDown("Space")) SwitchJoyStick();
  // A finger on the screen means a phone, which has no keys: the stick takes over.
  if (isUsingKeyboard)
    for (const engine::Pointer& p : engine::Input::pointers())
      if (!p.isMouse && p.edge.down()) {
        isUsingKeyboard = false;
        break;
      }
  // Runs before the hub is read, so a fighter found now can act on this frame's keys.
  FindPlayer();
  CharacterMainController* hub = mainControl.Get();
  if (!hub || hub->isSimulated) return;
  // One action a frame, in this order of precedence.
  if (engine::Input::GetKeyDown("D")) ButtonInput(0);
  else if (engine::Input::GetKeyDown("S")) ButtonInput(2);
  else if (engine::Input::GetKeyDown("A")) ButtonInput(1);
  else if (engine::Input::GetKeyDown("Q")) ButtonInput(3);
}

void PlayerController::SetCameraForceDown(bool value) {
  // Looked up once, and again when a drop is asked for while none was found, so a
  // camera made after the controls is still told.
  if (!camera_ && (!cameraSearched_ || value)) {
    cameraSearched_ = true;
    camera_ = HookRef<CameraForceDown>(scene().FindObjectOfType<CameraForceDown>());
  }
  if (CameraForceDown* cam = camera_.Get()) cam->SetForceDown(value);
}

void PlayerController::FixedUpdate() {
  CharacterMainController* hub = mainControl.Get();
  if (!hub) return;
  if (hub->isSimulated) {
    // Scripted walks take the fighter over: let go of everything once.
    if (!flagSimulate) {
      if (Joystick* stick = joystick.Get()) stick->Release();
      SetCameraForceDown(false);
      hub->ResetMoveDeffendFlying();
      flagSimulate = true;
    }
    return;
  }
  // Rearms the one-time release for the next scripted walk.
  flagSimulate = false;
  if (isUsingKeyboard) KeyboardStep(*hub);
  else JoystickStep(*hub);
  if (engine::Input::GetKeyDown("N")) ResetJoystick();
}

// Right wins over left and up over down, but the two pairs are independent: right with up both
// walks and jumps, and the last index sent is 3.
void PlayerController::KeyboardStep(CharacterMainController& hub) {
  using engine::Input;
  bool right = Input::GetKey("Right"), left = Input::GetKey("Left");
  bool up = Input::GetKey("Up"), down = Input::GetKey("Down");
  if (right) {
    SetCameraForceDown(false);
    hub.Move(1.0f);
    hub.JoyStickIndex(1);
  } else if (left) {
    SetCameraForceDown(false);
    hub.Move(-1.0f);
    hub.JoyStickIndex(-1);
  }
  if (up) {
    SetCameraForceDown(false);
    hub.Jump(0.0f);
    hub.JoyStickIndex(3);
  } else if (down) {
    // The camera flag is raised only off the ground; a fighter without stats counts as airborne.
    SetCameraForceDown(!(hub.stats && hub.stats->onGround));
    if (hub.move) hub.move->ForceDown();
    hub.JoyStickIndex(-3);
  }
  // The reset waits until all four arrows are up, so holding one direction keeps the movement
  // state.
  if (!right && !left && !up && !down) {
    if (hub.stats) hub.stats->isInputJumping = false;
    SetCameraForceDown(false);
    hub.ResetMoveDeffendFlying();
    hub.JoyStickIndex(0);
  }
}

void PlayerController::JoystickStep(CharacterMainController& hub) {
  Joystick* stick = joystick.Get();
  if (!stick) return;
  if (stick->Horizontal() != 0.0f) {
    SetCameraForceDown(false);
    hub.Move(stick->Horizontal());
    // A snapped stick gives 1 or -1; with snapX off, a reading of 0.7 truncates to 0.
    hub.JoyStickIndex(static_cast<int>(std::trunc(stick->Horizontal())));
  }
  // The exact comparison suits snapped readings; with snapY off, a push of 0.8 matches neither
  // branch.
  if (stick->Vertical() == 1.0f) {
    hub.Jump(stick->Horizontal());
    SetCameraForceDown(false);
    hub.JoyStickIndex(3);
  } else if (stick->Vertical() == -1.0f) {
    hub.JoyStickIndex(-3);
    // A drop straight down forces the fall, while one that also reads sideways, such as 155
    // degrees from up on foot, uses FlyingDown and leaves the camera flag cleared by the walk
    // above.
    if (stick->Horizontal() == 0.0f) {
      if (hub.move) hub.move->ForceDown();
      SetCameraForceDown(!(hub.stats && hub.stats->onGround));
    } else {
      if (hub.move) hub.move->FlyingDown();
      engine::Log::Debug("Flying DOOWN");
    }
  }
  if (stick->Vertical() == 0.0f && stick->Horizontal() == 0.0f) {
    if (hub.stats) hub.stats->isInputJumping = false;
    SetCameraForceDown(false);
    // Unlike the keyboard path this leaves the block alone: it comes from its button.
    hub.ResetJoystick();
    hub.JoyStickIndex(0);
  }
}

SIDEBRAWL_COMPONENT(PlayerController);

}  // namespace game
