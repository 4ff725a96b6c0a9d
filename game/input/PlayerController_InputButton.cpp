#include "game/input/PlayerController_InputButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "game/character/CharacterMainController.h"
#include "game/battle/BattleState.h"
#include "game/input/PlayerController.h"

namespace game {

void PlayerController_InputButton::Awake() { instance = this; }

void PlayerController_InputButton::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayerController_InputButton::Start() { playerController = PlayerController::instance; }

void PlayerController_InputButton::Skill(int index) {
  // Falls back to the static instance when Start found no controller or the reference has since
  // gone empty.
  if (PlayerController* pc = playerController ? playerController.Get() : PlayerController::instance) pc->ButtonInput(index);
}

void PlayerController_InputButton::Update() {
  if (BattleState::IsInTransition() || !BattleState::IsReady()) isInputBlock = false;
  PlayerController* pc = playerController ? playerController.Get() : PlayerController::instance;
  if (pc && pc->isUsingKeyboard) {
    if (engine::Input::GetKeyDown("X")) isInputBlock = true;
    else if (engine::Input::GetKeyUp("X")) isInputBlock = false;
  }
  if (pc && pc->mainControl) pc->mainControl->Deffend(isInputBlock);
}

SIDEBRAWL_COMPONENT(PlayerController_InputButton);

}  // namespace game
