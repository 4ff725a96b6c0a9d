#pragma once
// The battle's state flags that fighters, AI and interface ask before acting, and the
// end of a stage.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class GameManager : public engine::Component {
 public:
  static inline GameManager* instance = nullptr;

  bool isGameReady = false;
  bool isGameInTransition = false;
  bool isGameOver = false;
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

  // A scene without a game manager (the Training scene) is always ready and never over.
  static bool IsReady() { return !instance || instance->isGameReady; }
  static bool IsOver() { return instance && instance->isGameOver; }
};

}  // namespace game
