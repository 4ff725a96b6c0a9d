/*
 * Publishes the pause flags in BattleState and turns a pause request into a time scale of 0 or 1.
 * Pause and Resume also set isPaused, which the two setters leave alone.
 */
#include "game/flow/PauseManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace game {

void PauseManager::Awake() {
  instance = this;
  BattleState::pause = this;
}

void PauseManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (BattleState::pause == this) BattleState::pause = nullptr;
}

void PauseManager::SetGamePaused(bool value) {
  // The cover panel comes with the pause menu's own interface.
  SetGamePausedNotPausePanel(value);
}

void PauseManager::SetGamePausedNotPausePanel(bool value) {
  timeStopped_ = value;
  // Requests are not counted: one false restarts time however many callers stopped it.
  engine::Time::SetTimeScale(value ? 0.0f : 1.0f);
}

void PauseManager::Pause() {
  isPaused = true;
  SetGamePaused(true);
}

void PauseManager::Resume() {
  isPaused = false;
  SetGamePaused(false);
}

SIDEBRAWL_COMPONENT(PauseManager);

}  // namespace game
