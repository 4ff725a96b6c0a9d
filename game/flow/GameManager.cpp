#include "game/flow/GameManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/campaign/StageData.h"
#include "game/persistence/SaveData.h"
#include "game/run/LaunchOptions.h"
#include "game/stage/StageGenerator.h"
#include "game/units/CharacterCounter.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* o = g.Get()) o->SetActive(on);
}

}  // namespace

void GameManager::Awake() {
  GameTime::Reset();  // a battle always starts with time running
  instance = this;
  BattleState::game = this;
  for (auto* g : {&gameOver, &winPanel, &winFreeModePanel, &losePanel, &costumeRewarded, &winPlayAsVillain,
                  &winPlayAsHero, &uiController})
    Show(*g, false);
}

void GameManager::Start() {
  GameTime::Reset();
  saveData = SaveData::instance;
  // The controls are a scene object of their own; found by name they at least leave
  // the screen when the end panels come up.
  if (!uiController) uiController = scene().Find(kControlsName);
  FindCampaignIndex();
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  // Clears the pointer only if it is still ours, so a newer manager's registration survives.
  if (BattleState::game == this) BattleState::game = nullptr;
}

void GameManager::Update() {
  if (flagGameReadyFirst || !isGameReady || isGameOver) return;
  flagGameReadyFirst = true;
  // With --autoplay nobody holds the controls; shown, they would fight the brain's stick.
  if (!Launch().autoplay) Show(uiController, true);
}

const StageData* GameManager::CurrentStage() const {
  if (const SaveData* save = saveData.Get(); save && save->currentStageData) return save->currentStageData;
  if (const StageGenerator* gen = StageGenerator::instance) return gen->stageData;
  return nullptr;
}

void GameManager::FindCampaignIndex() {
  campaignIndex_ = -1;
  SaveData* save = saveData.Get();
  const StageData* stage = CurrentStage();
  if (!save || !stage || stage->isFreeMode) return;
  const auto& list = save->stagesData;
  const int n = static_cast<int>(list.size());
  int found = -1;
  for (int i = 0; i < n && found < 0; ++i)
    if (list[i] == stage) found = i;
  // A stage loaded again under its path (an asset read twice) is still the same stage.
  for (int i = 0; i < n && found < 0 && !stage->assetPath().empty(); ++i)
    if (list[i] && list[i]->assetPath() == stage->assetPath()) found = i;
  if (found < 0) return;  // not a campaign stage: the indices stay as they are
  const int perSide = SaveData::kStagesPerSide;
  const bool heroHalf = found < perSide;
  if (heroHalf != save->isHeroStage) {
    // A hero stage played on the villain side (or the other way round) is no step in
    // either campaign; counting it would unlock the wrong side's stages.
    engine::Log::Warn("game manager: {} is stage {} of the {} campaign but the {} side plays it; no progress counts",
                      stage->assetPath(), found % perSide + 1, heroHalf ? "hero" : "villain",
                      save->isHeroStage ? "hero" : "villain");
    return;
  }
  campaignIndex_ = found % perSide;
  if (save->isHeroStage) save->currentHeroStageIndex = campaignIndex_;
  else save->currentVillainStageIndex = campaignIndex_;
}

void GameManager::GameOver(bool isWin) {
  if (isGameOver) return;
  isGameOver = true;
  stageResult = isWin ? "win" : "lose";
  engine::Log::Info("Game over: {}", stageResult);
  Show(uiController, false);
  StartCoroutine(EndRoutine(isWin));
}

void GameManager::SetPlayerWinPose() {
  const CharacterCounter* counter = CharacterCounter::instance;
  engine::GameObject* player = counter ? counter->player.Get() : nullptr;
  if (!player) return;
  if (engine::Animator* a = player->GetComponentInChildren<engine::Animator>()) a->SetBool("IsWin", true);
}

void GameManager::PlayCue(const engine::AudioClip* clip) {
  OnMusicVolume.Invoke(kEndMusicVolume);
  if (!clip) return;
  OnEndCue.Invoke(clip);
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (!source) source = gameObject().AddComponent<engine::AudioSource>();
  source->PlayOneShot(clip);
}

engine::Routine GameManager::EndRoutine(bool isWin) {
  co_await engine::WaitForSecondsRealtime(additionTimeForBuildingDestroy);
  if (isWin) SetPlayerWinPose();
  co_await engine::WaitForSecondsRealtime(1.0f);
  SaveData* save = saveData.Get();
  if (isWin) {
    if (save) {
      save->isPlayingTutorial = false;
      if (!save->isTutorialDone) save->TutorialDone();
    }
    const bool hero = !save || save->isHeroStage;
    const size_t cue = hero ? 0 : 1;
    PlayCue(cue < winAudio.size() ? winAudio[cue] : nullptr);
    co_await engine::WaitForSecondsRealtime(2.0f);
  }
  additionTimeForBuildingDestroy = 0.0f;
  Show(gameOver, true);
  if (isWin) ApplyWin();
  else ApplyLose();
  Show(shownPanel_, true);
  // With a costume reward up, the banner waits until that panel is closed.
  const engine::GameObject* reward = costumeRewarded.Get();
  if (AdsManager* ads = AdsManager::instance; ads && !(reward && reward->activeSelf())) ads->ShowBanner();
  if (save) save->Save();
}

void GameManager::ApplyLose() {
  const SaveData* save = saveData.Get();
  const StageData* stage = CurrentStage();
  std::string heading = "MISSION FAILED";
  if (campaignIndex_ >= 0 && save && !(stage && stage->isFreeMode)) {
    const int index = save->isHeroStage ? save->currentHeroStageIndex : save->currentVillainStageIndex;
    heading = "STAGE " + std::to_string(index + 1) + " FAILED";
  }
  if (engine::Text* t = txtStageFailed.Get()) t->text = heading;
  PlayCue(loseAudio);
  shownPanel_ = losePanel;
}

void GameManager::ApplyWin() {
  SaveData* save = saveData.Get();
  StageData* stage = save && save->currentStageData ? save->currentStageData : nullptr;
  if (!stage && StageGenerator::instance) stage = StageGenerator::instance->stageData;
  if (stage && stage->isFreeMode) {
    // A free mission never touches the saved progress; it is only marked clear.
    stage->isFreeMissionClear = true;
    shownPanel_ = winFreeModePanel;
    return;
  }
  shownPanel_ = winPanel;
  if (!save || campaignIndex_ < 0) {
    if (engine::Text* t = txtStageClear.Get()) t->text = "STAGE CLEAR";
    if (stage) engine::Log::Info("game manager: {} is not in the campaign list; no progress saved", stage->assetPath());
    return;
  }
  const bool hero = save->isHeroStage;
  int& index = hero ? save->currentHeroStageIndex : save->currentVillainStageIndex;
  int& unlocked = hero ? save->unlockedHeroStage : save->unlockedVillainStage;
  int& costume = hero ? save->selectedHeroCostume : save->selectedVillainCostume;
  const auto& costumes = hero ? save->heroCostume : save->villainCostume;
  if (engine::Text* t = txtStageClear.Get()) t->text = "STAGE " + std::to_string(index + 1) + " CLEAR";
  const int before = index;
  index = std::min(index + 1, SaveData::kStagesPerSide);
  // Only clearing the newest unlocked stage moves the campaign on; a replay changes nothing.
  if (before == unlocked && unlocked < SaveData::kStagesPerSide) {
    ++unlocked;
    if (stage && stage->isCostumeReward) {
      const int reward = stage->rewardedCostumeIndex;
      if (reward >= 0 && reward < static_cast<int>(costumes.size())) {
        costume = reward;
        Show(costumeRewarded, true);
        if (engine::Text* t = txtCostumeReward.Get()) t->text = stage->costumeRewardName;
        if (engine::Image* img = imgCostumeReward.Get()) img->sprite = stage->costumeRewardSprite;
      } else {
        engine::Log::Error("{}: rewardedCostumeIndex {} names no {} costume (there are {}); no costume is awarded",
                           stage->assetPath(), reward, hero ? "hero" : "villain", costumes.size());
      }
    }
  }
  if (index >= SaveData::kStagesPerSide) {
    if (engine::Image* img = circleButtonHandler.Get()) img->color = hero ? playAsVillainColor : playAsHeroColor;
    Show(hero ? winPlayAsVillain : winPlayAsHero, true);
  }
  save->Save();
}

void GameManager::CloseCostumeRewardPanel() {
  Show(costumeRewarded, false);
  if (AdsManager* ads = AdsManager::instance) ads->ShowBanner();
}

SIDEBRAWL_COMPONENT(GameManager);

}  // namespace game
