#pragma once
// The battle scene's flow: holds the flags in BattleState that every part asks before
// acting, switches the on-screen controls on when play first begins, and ends the stage:
// the victory pose and cue, the end panel for the mode and side, campaign progress and
// its save, and a costume reward.
//
// The end routine waits in real time, so an ultimate's world freeze (or a hit-stop)
// that is still holding the clock when the stage ends cannot stall the end panels.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/battle/BattleState.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

class SaveData;
class StageData;

class GameManager : public engine::Component, public GameFlags {
 public:
  static inline GameManager* instance = nullptr;
  // The end cue turns the music down to this fraction of its level (the music manager
  // listens to OnMusicVolume).
  static constexpr float kEndMusicVolume = 0.2f;
  static inline engine::Event<float> OnMusicVolume;
  // The win or lose cue it plays (the music manager keeps it for the run report).
  static inline engine::Event<const engine::AudioClip*> OnEndCue;
  static constexpr const char* kControlsName = "Player Controls";

  engine::Ref<SaveData> saveData;  // taken before the first frame
  engine::Ref<engine::GameObject> gameOver;         // the end screen's root
  engine::Ref<engine::GameObject> winPanel;         // campaign win
  engine::Ref<engine::GameObject> winFreeModePanel;
  engine::Ref<engine::GameObject> winPlayAsVillain; // the offer after the hero campaign
  engine::Ref<engine::GameObject> winPlayAsHero;    // the offer after the villain campaign
  engine::Color playAsHeroColor{0.25f, 0.55f, 0.95f, 1.0f};
  engine::Color playAsVillainColor{0.85f, 0.2f, 0.25f, 1.0f};
  engine::Ref<engine::Image> circleButtonHandler;
  engine::Ref<engine::Text> txtStageClear;
  engine::Ref<engine::Text> txtStageFailed;
  engine::Ref<engine::GameObject> losePanel;
  engine::Ref<engine::GameObject> costumeRewarded;
  engine::Ref<engine::Text> txtCostumeReward;
  engine::Ref<engine::Image> imgCostumeReward;
  engine::Ref<engine::GameObject> uiController;  // the on-screen controls, may be empty
  std::vector<const engine::AudioClip*> winAudio;  // 0: a hero-side win, 1: a villain-side win
  const engine::AudioClip* loseAudio = nullptr;
  float additionTimeForBuildingDestroy = 0.0f;  // seconds before the end, for a last collapse

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void GameOver(bool isWin) override;
  // Bound to the reward panel's close button.
  void CloseCostumeRewardPanel();

  // Steps of the end, in the order the routine runs them; public so tests can drive
  // the progress rules without waiting for the routine.
  // Raises the side's stage index and unlock counter, grants the reward, shows the offer.
  void ApplyWin();
  void ApplyLose();
  // The panel the routine ended on, or nullptr before the end.
  engine::GameObject* shownPanel() const { return shownPanel_.Get(); }
  // The stage's index within its side's campaign, or -1 (a free mission, a stage not in
  // the campaign list, a stage of the other side's half).
  int campaignIndex() const { return campaignIndex_; }
  // Finds the current stage in the campaign list and sets the side's index from it (done
  // before the first frame; again after the save data's stage changed).
  void FindCampaignIndex();

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("isGameReady", &GameManager::isGameReady)
        .Field("isGameInTransition", &GameManager::isGameInTransition)
        .Field("isGameOver", &GameManager::isGameOver)
        .Field("gameOver", &GameManager::gameOver)
        .Field("winPanel", &GameManager::winPanel)
        .Field("winFreeModePanel", &GameManager::winFreeModePanel)
        .Field("winPlayAsVillain", &GameManager::winPlayAsVillain)
        .Field("winPlayAsHero", &GameManager::winPlayAsHero)
        .Field("playAsHeroColor", &GameManager::playAsHeroColor)
        .Field("playAsVillainColor", &GameManager::playAsVillainColor)
        .Field("circleButtonHandler", &GameManager::circleButtonHandler)
        .Field("txtStageClear", &GameManager::txtStageClear)
        .Field("txtStageFailed", &GameManager::txtStageFailed)
        .Field("losePanel", &GameManager::losePanel)
        .Field("costumeRewarded", &GameManager::costumeRewarded)
        .Field("txtCostumeReward", &GameManager::txtCostumeReward)
        .Field("imgCostumeReward", &GameManager::imgCostumeReward)
        .Field("uiController", &GameManager::uiController)
        .Field("winAudio", &GameManager::winAudio)
        .Field("loseAudio", &GameManager::loseAudio)
        .Field("additionTimeForBuildingDestroy", &GameManager::additionTimeForBuildingDestroy)
        .Range(0.0f, 30.0f);
  }

  static bool IsReady() { return BattleState::IsReady(); }
  static bool IsOver() { return BattleState::IsOver(); }

 private:
  engine::Routine EndRoutine(bool isWin);
  const StageData* CurrentStage() const;
  void PlayCue(const engine::AudioClip* clip);
  void SetPlayerWinPose();

  bool flagGameReadyFirst = false;
  int campaignIndex_ = -1;
  engine::Ref<engine::GameObject> shownPanel_;
};

}  // namespace game
