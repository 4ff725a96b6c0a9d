#pragma once
// The battle's state as everything below the game flow reads it: whether the fight has
// begun, is between sections, is over, whether the pause menu is open and whether world
// time is stopped. The scene's GameManager and PauseManager hold the flags and register
// here while they exist, so fighters, stages and objectives ask and end the battle
// without depending on the flow's classes.
#include <string>

#include "game/battle/GameTime.h"

namespace game {

class GameFlags {
 public:
  bool isGameReady = false;
  bool isGameInTransition = false;
  bool isGameOver = false;
  // "none", "win" or "lose": how the stage ended (the run report's stageResult).
  std::string stageResult = "none";

  // Ends the stage once; later calls change nothing.
  virtual void GameOver(bool isWin) = 0;

 protected:
  ~GameFlags() = default;
};

struct PauseFlags {
  bool isPaused = false;  // the pause menu is open
};

class BattleState {
 public:
  static inline GameFlags* game = nullptr;
  static inline PauseFlags* pause = nullptr;

  // A scene without a game manager (the Training scene) is always ready and never over.
  static bool IsReady() { return !game || game->isGameReady; }
  static bool IsOver() { return game && game->isGameOver; }
  static bool IsInTransition() { return game && game->isGameInTransition; }
  // The pause menu is open (an ultimate's freeze does not count).
  static bool IsMenuOpen() { return pause && pause->isPaused; }
  // World time is stopped, by the pause menu or an ultimate's freeze: fighters hold still.
  static bool IsTimeStopped() { return GameTime::IsHeld(TimeClaim::Pause) || GameTime::IsHeld(TimeClaim::WorldStop); }

  static void SetReady(bool value) {
    if (game) game->isGameReady = value;
  }
  static void SetInTransition(bool value) {
    if (game) game->isGameInTransition = value;
  }
  // The objectives and the section sequencer end the stage through this.
  static void EndStage(bool isWin) {
    if (game) game->GameOver(isWin);
  }
};

}  // namespace game
