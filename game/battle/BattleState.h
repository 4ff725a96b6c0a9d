#pragma once
// The battle's flags that fighters, skills and the interface ask before acting: whether
// the fight has begun, is over, or is paused. The scene's GameManager and PauseManager
// (the game flow) hold them and register here while they exist, so the code the flow is
// built on reads them without depending on the flow.
namespace game {

struct GameFlags {
  bool isGameReady = false;
  bool isGameInTransition = false;
  bool isGameOver = false;
};

struct PauseFlags {
  bool isPaused = false;  // the pause menu is open

 protected:
  bool timeStopped_ = false;  // world time is stopped, by the menu or an ultimate
  friend class BattleState;
};

class BattleState {
 public:
  static inline GameFlags* game = nullptr;
  static inline PauseFlags* pause = nullptr;

  // A scene without a game manager (the Training scene) is always ready and never over.
  static bool IsReady() { return !game || game->isGameReady; }
  static bool IsOver() { return game && game->isGameOver; }
  // World time is stopped (the menu or an ultimate's freeze): fighters hold still.
  static bool IsPaused() { return pause && pause->timeStopped_; }
};

}  // namespace game
