// Pausing the shipped battle scene by key, button and the app leaving the screen, and
// where the next stage leads.
#include "engine/input/Input.h"
#include "game/battle/GameTime.h"
#include "game/flow/CanvasLoader.h"
#include "game/flow/UI_FlowButton.h"
#include "tests/game/flow/FlowKit.h"

namespace flowtest {
namespace {

class PauseManagerTest : public FlowTest {
 protected:
  static void PressPause() {
    const auto key = engine::Input::KeyFromName("Escape");
    engine::Input::KeyDown(key);
    Step(stagetest::kFrame);
    engine::Input::KeyUp(key);
    Step(stagetest::kFrame);
  }
  static bool MenuOpen() { return pm().isPaused && pm().pausePanel->activeSelf(); }
};

TEST_F(PauseManagerTest, PauseKeyTwiceStopsAndRestartsTheWorld) {
  LoadCampaign();
  engine::Transform& p = player()->transform();
  PressPause();
  ASSERT_TRUE(MenuOpen());
  EXPECT_TRUE(game::BattleState::IsTimeStopped());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(pm().pauseButton->activeSelf());
  const engine::Vec2 at = p.position();
  Step(2.0f);
  EXPECT_EQ(p.position().x, at.x);
  EXPECT_EQ(p.position().y, at.y);
  PressPause();
  EXPECT_FALSE(MenuOpen());
  EXPECT_FALSE(game::BattleState::IsTimeStopped());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(pm().pauseButton->activeSelf());
}

TEST_F(PauseManagerTest, PauseKeyDoesNothingDuringAFreezeOrAfterTheEnd) {
  LoadCampaign();
  // An ultimate's freeze: time is stopped but the menu stays shut, and the key cannot
  // open (or later close) it in between.
  game::GameTime::Request(game::TimeClaim::WorldStop, 0.0f);
  PressPause();
  EXPECT_FALSE(MenuOpen());
  game::GameTime::Release(game::TimeClaim::WorldStop);
  Play(true, 0, 0);
  ASSERT_TRUE(End(true));
  PressPause();
  EXPECT_FALSE(MenuOpen());
  pm().OnApplicationFocus(false);
  EXPECT_FALSE(MenuOpen());
}

TEST_F(PauseManagerTest, LeavingTheScreenPausesOnlyARunningFight) {
  Load("stages/stage_01.json");
  Step(0.2f);
  ASSERT_FALSE(game::GameManager::IsReady());
  pm().OnApplicationFocus(false);  // during the objective intro
  EXPECT_FALSE(MenuOpen());
  ASSERT_TRUE(StepUntil([] { return game::GameManager::IsReady(); }, 5.0f));
  pm().OnApplicationFocus(false);
  EXPECT_TRUE(MenuOpen());
  pm().OnApplicationFocus(true);  // coming back leaves the menu open
  EXPECT_TRUE(MenuOpen());
}

TEST_F(PauseManagerTest, ButtonsOfThePanelsReachTheFlow) {
  LoadCampaign();
  engine::GameObject* button = pm().pauseButton.Get();
  ASSERT_NE(button, nullptr);
  button->GetComponent<game::UI_FlowButton>()->Run();
  ASSERT_TRUE(MenuOpen());
  engine::Transform* resume = pm().pausePanel->transform().Find("Card/Resume");
  ASSERT_NE(resume, nullptr);
  resume->gameObject().GetComponent<game::UI_FlowButton>()->Run();
  EXPECT_FALSE(MenuOpen());
}

TEST_F(PauseManagerTest, NextStageFollowsTheSideAndWrapsAfterItsTwelfth) {
  struct Case {
    const char* name;
    bool hero;
    int index;  // the side's index after the win
    int listLength;
    int entry;  // expected entry of the list, -1: none
    bool heroAfter;
  };
  const Case cases[] = {
      {"hero stage 4 next", true, 3, 24, 3, true},
      {"after hero 12: villain 1", true, 12, 24, 12, false},
      {"villain stage 5 next", false, 4, 24, 16, false},
      {"after villain 12: hero 1", false, 12, 24, 0, true},
      {"short list", true, 1, 1, -1, true},
      {"short list after hero 12", true, 12, 12, -1, false},
  };
  game::SaveData save;
  std::vector<std::unique_ptr<game::StageData>> stages;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stages.clear();
    save.stagesData.clear();
    for (int i = 0; i < c.listLength; ++i) {
      stages.push_back(std::make_unique<game::StageData>());
      save.stagesData.push_back(stages.back().get());
    }
    save.isHeroStage = c.hero;
    (c.hero ? save.currentHeroStageIndex : save.currentVillainStageIndex) = c.index;
    const game::PauseManager::Next next = game::PauseManager::NextStageOf(save);
    EXPECT_EQ(next.stage, c.entry < 0 ? nullptr : stages[c.entry].get());
    EXPECT_EQ(next.isHeroStage, c.heroAfter);
  }
}

TEST_F(PauseManagerTest, NextAfterHeroTwelveLoadsVillainOneWithTheVillainCostume) {
  LoadCampaign();
  Play(true, 11, 11);
  ASSERT_TRUE(End(true));
  save().selectedVillainCostume = 1;
  pm().NextStage();
  EXPECT_FALSE(save().isHeroStage);
  EXPECT_EQ(save().currentStageData, stages_[12].get());
  EXPECT_EQ(stages_[12]->heroSelected, save().villainCostume[1]);
  Step(0.2f);
  ASSERT_NE(game::CanvasLoader::instance, nullptr);
  EXPECT_TRUE(game::CanvasLoader::instance->isFading());
  ASSERT_TRUE(StepUntil([] { return game::GameManager::instance && !game::GameManager::IsOver(); }, 2.0f));
  Step(0.1f);
  // The new battle knows it plays the villain side's first stage.
  EXPECT_EQ(gm().campaignIndex(), 0);
  EXPECT_EQ(save().currentVillainStageIndex, 0);
}

}  // namespace
}  // namespace flowtest
