#include "game/flow/PauseManager.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/ads/AdsManager.h"
#include "game/campaign/StageData.h"
#include "game/flow/CanvasLoader.h"
#include "game/persistence/SaveData.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* o = g.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

void Banner(bool on) {
  if (AdsManager* ads = AdsManager::instance) on ? ads->ShowBanner() : ads->HideBanner();
}

// Leaving a battle: an interstitial only when it was finished.
void LeavingBattle() {
  if (AdsManager* ads = AdsManager::instance) ads->LeavingBattle(BattleState::IsOver());
}

}  // namespace

void PauseManager::Awake() {
  instance = this;
  BattleState::pause = this;
  Show(pausePanel, false);
  Show(coverPanelUltimate, false);
}

void PauseManager::Start() { saveData = SaveData::instance; }

void PauseManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (BattleState::pause == this) BattleState::pause = nullptr;
  // Leaving the scene with the menu open must not take a stopped clock into the next one.
  if (isPaused) GameTime::Release(TimeClaim::Pause);
}

void PauseManager::Update() {
  if (engine::Input::GetKeyDown("Escape") || engine::Input::GetKeyDown("P")) PauseKey();
  // The pause panel brings its own dim; the cover is for an ultimate's freeze and for a
  // stop asked for with it.
  Show(coverPanelUltimate, (coverWanted_ || GameTime::IsHeld(TimeClaim::WorldStop)) && !isPaused);
  Show(pauseButton, !isMenuScene && !isPaused && !BattleState::IsOver());
}

void PauseManager::SetGamePaused(bool value) {
  SetGamePausedNotPausePanel(value);
  coverWanted_ = value;
  Show(coverPanelUltimate, value && !isPaused);
}

void PauseManager::SetGamePausedNotPausePanel(bool value) {
  coverWanted_ = false;
  if (value) GameTime::Request(TimeClaim::Pause, 0.0f);
  else GameTime::Release(TimeClaim::Pause);
}

bool PauseManager::CanPause() const {
  return !isMenuScene && BattleState::game && BattleState::IsReady() && !BattleState::IsOver();
}

void PauseManager::PauseKey() {
  if (!pausePanel || !CanPause()) return;
  if (IsGamePaused() && isPaused) Resume();
  else if (!IsGamePaused() && !isPaused) Pause();
}

void PauseManager::OnBackground() {
  if (CanPause() && !IsGamePaused() && !isPaused) Pause();
}

void PauseManager::OnApplicationFocus(bool) { OnBackground(); }
void PauseManager::OnApplicationPause(bool) { OnBackground(); }

void PauseManager::Pause() {
  isPaused = true;
  SetGamePaused(true);
  Show(pausePanel, true);
  Banner(true);
}

void PauseManager::Resume() {
  isPaused = false;
  SetGamePaused(false);
  Show(pausePanel, false);
  Banner(false);
}

PauseManager::Next PauseManager::NextStageOf(const SaveData& save) {
  const int perSide = SaveData::kStagesPerSide;
  const auto& list = save.stagesData;
  Next next;
  int entry = 0;
  if (save.isHeroStage) {
    const bool through = save.currentHeroStageIndex >= perSide;
    entry = through ? perSide : std::max(0, save.currentHeroStageIndex);
    next.isHeroStage = !through;
  } else {
    const bool through = save.currentVillainStageIndex >= perSide;
    entry = through ? 0 : perSide + std::max(0, save.currentVillainStageIndex);
    next.isHeroStage = through;
  }
  if (entry < static_cast<int>(list.size())) next.stage = list[entry];
  return next;
}

void PauseManager::NextStage() {
  SaveData* save = saveData ? saveData.Get() : SaveData::instance;
  if (!save || loading_) return;
  const Next next = NextStageOf(*save);
  if (!next.stage) {
    // The campaign list is shorter than the sides' twelve stages: nothing further to play.
    engine::Log::Warn("next stage: the campaign list has {} stage(s) and no entry after this one; back to the menu",
                      save->stagesData.size());
    BackToMenu();
    return;
  }
  LeavingBattle();
  save->isHeroStage = next.isHeroStage;
  save->SetStage(next.stage);
  next.stage->heroSelected = save->SelectedCostume();
  loading_ = true;
  StartCoroutine(LoadStageSoon());
}

engine::Routine PauseManager::LoadStageSoon() {
  co_await engine::WaitForSecondsRealtime(0.1f);
  loading_ = false;
  CanvasLoader::Go(CanvasLoader::kBattleScene);
}

void PauseManager::RestartGame() {
  // The world stays as it is while the screen fades (a fighter cannot die behind a
  // closing pause menu); the new battle starts with time running.
  LeavingBattle();
  CanvasLoader::Go(CanvasLoader::kBattleScene);
}

void PauseManager::BackToMenu() {
  LeavingBattle();
  CanvasLoader::Go(CanvasLoader::MenuSceneName());
}

SIDEBRAWL_COMPONENT(PauseManager);

}  // namespace game
