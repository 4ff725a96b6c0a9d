/*
 * Publishes the manager in BattleState from Awake until OnDestroy and records how the stage ended,
 * the first GameOver call deciding it.
 */
#include "game/flow/GameManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace game {

void GameManager::Awake() {
  instance = this;
  BattleState::game = this;
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  // Clears the pointer only if it is still ours, so a newer manager's registration survives.
  if (BattleState::game == this) BattleState::game = nullptr;
}

void GameManager::GameOver(bool isWin) {
  if (isGameOver) return;
  isGameOver = true;
  stageResult = isWin ? "win" : "lose";
  engine::Log::Info("Game over: {}", stageResult);
}

SIDEBRAWL_COMPONENT(GameManager);

}  // namespace game
