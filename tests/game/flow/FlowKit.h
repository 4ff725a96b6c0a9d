#pragma once
// The shipped battle scene with a full-length campaign list of stand-in stages in its
// save data, so the end of a stage and the next stage can be played at any index of
// either side.
#include <memory>
#include <vector>

#include "game/battle/GameTime.h"
#include "game/campaign/StageData.h"
#include "game/flow/GameManager.h"
#include "game/flow/PauseManager.h"
#include "tests/game/stage/StageKit.h"

namespace flowtest {

class FlowTest : public stagetest::ArenaTest {
 protected:
  static constexpr int kCampaign = 2 * game::SaveData::kStagesPerSide;

  void TearDown() override {
    ArenaTest::TearDown();
    game::GameTime::Reset();  // a failed case must not leave its claim to the next test
  }

  // Loads the arena, waits until play has begun, and gives the save data `count`
  // campaign stages (hero 0..11, villain 12..) and two costumes a side.
  void LoadCampaign(int count = kCampaign) {
    Load("stages/stage_01.json");
    ASSERT_TRUE(StepUntil([] { return game::GameManager::IsReady(); }, 5.0f));
    game::SaveData& s = save();
    stages_.clear();
    s.stagesData.clear();
    for (int i = 0; i < count; ++i) {
      stages_.push_back(std::make_unique<game::StageData>());
      s.stagesData.push_back(stages_.back().get());
    }
    for (auto* list : {&s.heroCostume, &s.villainCostume})
      if (list->size() == 1) list->push_back(list->front());
  }
  // Makes the stage at `entry` of the list (or a free mission when -1) the one being played.
  game::StageData& Play(bool hero, int entry, int unlocked) {
    game::SaveData& s = save();
    s.isHeroStage = hero;
    s.unlockedHeroStage = hero ? unlocked : 0;
    s.unlockedVillainStage = hero ? 0 : unlocked;
    s.selectedHeroCostume = s.selectedVillainCostume = 0;
    if (entry < 0) {
      free_ = std::make_unique<game::StageData>();
      free_->isFreeMode = true;
      s.currentStageData = free_.get();
    } else {
      s.currentStageData = stages_[entry].get();
    }
    gm().FindCampaignIndex();
    return *s.currentStageData;
  }
  // Ends the stage and runs the end routine until its panel is up.
  bool End(bool isWin) {
    gm().GameOver(isWin);
    return StepUntil([] { return game::GameManager::instance->shownPanel() != nullptr; }, 6.0f);
  }
  static game::SaveData& save() { return *game::SaveData::instance; }
  static game::GameManager& gm() { return *game::GameManager::instance; }
  static game::PauseManager& pm() { return *game::PauseManager::instance; }
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

  std::vector<std::unique_ptr<game::StageData>> stages_;
  std::unique_ptr<game::StageData> free_;
};

}  // namespace flowtest
