#pragma once
// Stops and resumes play, and owns the buttons of the pause and end panels: resume,
// restart, next stage, back to the menu. Two ways play stops are kept apart: the pause
// menu (`isPaused`), and world time stopped (`IsGamePaused`), which the menu and an
// ultimate's freeze both cause. Fighters freeze while time is stopped; the objective
// countdown runs on real time and stops only for the menu.
//
// The pause key (Escape, and P on a desktop keyboard), the HUD's pause button and the
// app going to the background open the menu; the key closes it again.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/battle/BattleState.h"

namespace game {

class SaveData;
class StageData;

class PauseManager : public engine::Component, public PauseFlags {
 public:
  static inline PauseManager* instance = nullptr;

  engine::Ref<SaveData> saveData;  // taken before the first frame
  engine::Ref<engine::GameObject> coverPanelUltimate;  // shown while world time is stopped
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> pauseButton;  // the HUD's button; hidden when it cannot pause
  bool isMenuScene = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  bool IsGamePaused() const { return BattleState::IsTimeStopped(); }
  // Stops or restarts world time for the menu, with the screen cover.
  void SetGamePaused(bool value);
  // The same without the cover.
  void SetGamePausedNotPausePanel(bool value);

  void Pause();
  void Resume();
  // What the pause key does now: opens the menu while play runs, closes it while it is
  // open, and nothing during an ultimate's freeze, an intro or the end panels.
  void PauseKey();
  // The next stage after a win: the side's next campaign stage, or after a side's
  // twelfth stage the other side's first. A short stage list goes back to the menu.
  void NextStage();
  void RestartGame();
  void BackToMenu();
  // The stage NextStage would pick, and the side it would play, without changing anything.
  struct Next {
    StageData* stage = nullptr;
    bool isHeroStage = true;
  };
  static Next NextStageOf(const SaveData& save);

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("isPaused", &PauseManager::isPaused)
        .Field("coverPanelUltimate", &PauseManager::coverPanelUltimate)
        .Field("pausePanel", &PauseManager::pausePanel)
        .Field("pauseButton", &PauseManager::pauseButton)
        .Field("isMenuScene", &PauseManager::isMenuScene);
  }

  // World time is stopped, by the menu or an ultimate.
  static bool IsPaused() { return BattleState::IsTimeStopped(); }
  // The pause menu is open (an ultimate's freeze does not count).
  static bool IsMenuOpen() { return BattleState::IsMenuOpen(); }

 private:
  bool CanPause() const;
  void OnBackground();
  engine::Routine LoadStageSoon();
  bool loading_ = false;
  bool coverWanted_ = false;  // the stop was asked for with the cover
};

}  // namespace game
