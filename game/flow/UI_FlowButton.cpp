#include "game/flow/UI_FlowButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/flow/PauseManager.h"

namespace game {

void UI_FlowButton::Awake() {
  if (auto* button = GetComponent<engine::Button>()) Listen(button->onClick, [this] { Run(); });
}

void UI_FlowButton::Run() const {
  PauseManager* pause = PauseManager::instance;
  switch (action) {
    case FlowButtonAction::Pause:
      if (pause && !pause->isPaused && !pause->IsGamePaused() && !BattleState::IsOver()) pause->Pause();
      break;
    case FlowButtonAction::Resume:
      if (pause && pause->isPaused) pause->Resume();
      break;
    case FlowButtonAction::NextStage:
      if (pause) pause->NextStage();
      break;
    case FlowButtonAction::RestartGame:
      if (pause) pause->RestartGame();
      break;
    case FlowButtonAction::BackToMenu:
      if (pause) pause->BackToMenu();
      break;
    case FlowButtonAction::CloseCostumeRewardPanel:
      if (GameManager* gm = GameManager::instance) gm->CloseCostumeRewardPanel();
      break;
  }
}

SIDEBRAWL_COMPONENT(UI_FlowButton);

}  // namespace game
