#include "game/hud/PanelTutorial.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/battle/BattleState.h"
#include "game/persistence/SaveData.h"
#include "game/run/LaunchOptions.h"

namespace game {

SIDEBRAWL_COMPONENT(PanelTutorial);

SaveData* PanelTutorial::Save() const {
  if (SaveData* s = saveData.Get()) return s;
  return SaveData::instance;
}

bool PanelTutorial::Playing() const {
  const SaveData* s = Save();
  return s && s->isPlayingTutorial;
}

void PanelTutorial::OnEnable() {
  if (!Playing()) return;  // Update hides the panel
  open_ = true;
  stepCounter = 1;
  ShowOnly(0);
  // The press that was down as the panel came up must not count as the first step's.
  currentDelay = nextStepDelay;
  autoplayShown_ = 0.0f;
  Pause();
}

void PanelTutorial::Update() {
  if (!open_ || !Playing()) {
    if (open_) Close();
    gameObject().SetActive(false);
    return;
  }
  // The pause menu opened and closed over the tutorial: hold the game again.
  if (BattleState::pause && !BattleState::IsMenuOpen() && !BattleState::IsTimeStopped()) Pause();
  currentDelay = std::max(0.0f, currentDelay - engine::Time::unscaledDeltaTime());
  if (currentDelay > 0.0f) return;
  if (engine::Input::GetPrimaryPointerDown() || engine::Input::GetKeyDown("Return")) {
    NextTutorial();
    return;
  }
  // With --autoplay nobody is there to tap: each step stays up as long as a reader needs,
  // then moves on, so an unattended first battle still gets played.
  if (Launch().autoplay) {
    autoplayShown_ += engine::Time::unscaledDeltaTime();
    if (autoplayShown_ >= kAutoplayStepSeconds) NextTutorial();
  }
}

void PanelTutorial::NextTutorial() {
  currentDelay = nextStepDelay;
  autoplayShown_ = 0.0f;
  if (stepCounter < static_cast<int>(steps.size())) {
    ShowOnly(stepCounter);
    ++stepCounter;
    return;
  }
  Close();
  if (SaveData* s = Save()) s->TutorialDone();
  gameObject().SetActive(false);
}

void PanelTutorial::Pause() {
  if (!open_ || !Playing()) return;
  if (BattleState::pause) GameTime::Request(TimeClaim::Pause, 0.0f);
}

void PanelTutorial::ShowMission() {
  if (engine::GameObject* g = stepMission.Get()) g->SetActive(true);
}

void PanelTutorial::ShowOnly(int index) {
  for (int i = 0; i < static_cast<int>(steps.size()); ++i)
    if (engine::GameObject* g = steps[i].Get()) g->SetActive(i == index);
}

void PanelTutorial::Close() {
  for (auto& ref : steps)
    if (engine::GameObject* g = ref.Get()) g->SetActive(false);
  if (engine::GameObject* g = stepMission.Get()) g->SetActive(false);
  if (open_)
    if (BattleState::pause) GameTime::Release(TimeClaim::Pause);
  open_ = false;
}

}  // namespace game
