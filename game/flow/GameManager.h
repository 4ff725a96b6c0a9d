#pragma once
// The battle's state flags that fighters, AI and interface ask before acting, and the
// end of a stage.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "game/battle/BattleState.h"

namespace game {

// Holds the flags in BattleState while it exists.
class GameManager : public engine::Component, public GameFlags {
 public:
  static inline GameManager* instance = nullptr;

  // "none", "win" or "lose": how the stage ended (the run report's stageResult).
  std::string stageResult = "none";

  void Awake() override;
  void OnDestroy() override;

  // Ends the stage once; a later call (a lose right after a win) changes nothing.
  void GameOver(bool isWin);

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("isGameReady", &GameManager::isGameReady)
        .Field("isGameInTransition", &GameManager::isGameInTransition)
        .Field("isGameOver", &GameManager::isGameOver);
  }

  static bool IsReady() { return BattleState::IsReady(); }
  static bool IsOver() { return BattleState::IsOver(); }
};

}  // namespace game
