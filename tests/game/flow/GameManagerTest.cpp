// The end of a stage on the shipped battle scene: what a win or a loss does to the
// campaign, the reward and the offer, the panel and its heading, and what is stored.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameTime.h"
#include "game/flow/UI_FlowButton.h"
#include "tests/game/flow/FlowKit.h"

namespace flowtest {
namespace {

class GameManagerTest : public FlowTest {};

struct WinCase {
  const char* name;
  bool hero;
  int index;     // within the side's campaign
  int unlocked;  // the side's counter before
  int reward;    // rewardedCostumeIndex, -1 for no reward
  int unlockedAfter;
  int costumeAfter;
  bool rewardShown;
  bool offer;
  const char* heading;
};

TEST_F(GameManagerTest, CampaignWinMovesOnlyTheNewestStageOn) {
  const WinCase cases[] = {
      {"newest hero stage with a reward", true, 2, 2, 1, 3, 1, true, false, "STAGE 3 CLEAR"},
      {"replayed stage", true, 2, 3, 1, 3, 0, false, false, "STAGE 3 CLEAR"},
      {"older stage than the counter", true, 1, 2, -1, 2, 0, false, false, "STAGE 2 CLEAR"},
      {"stage past the counter", true, 3, 2, 1, 2, 0, false, false, "STAGE 4 CLEAR"},
      {"reward naming no costume", true, 0, 0, 7, 1, 0, false, false, "STAGE 1 CLEAR"},
      {"twelfth hero stage", true, 11, 11, -1, 12, 0, false, true, "STAGE 12 CLEAR"},
      {"twelfth hero stage again", true, 11, 12, -1, 12, 0, false, true, "STAGE 12 CLEAR"},
      {"first villain stage", false, 0, 0, 1, 1, 1, true, false, "STAGE 1 CLEAR"},
      {"twelfth villain stage", false, 11, 11, -1, 12, 0, false, true, "STAGE 12 CLEAR"},
  };
  for (const WinCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadCampaign();
    game::StageData& stage = Play(c.hero, c.index + (c.hero ? 0 : 12), c.unlocked);
    stage.isCostumeReward = c.reward >= 0;
    stage.rewardedCostumeIndex = c.reward;
    stage.costumeRewardName = "Night Suit";
    ASSERT_TRUE(End(true));
    game::SaveData& s = save();
    EXPECT_EQ(gm().shownPanel(), gm().winPanel.Get());
    EXPECT_EQ(gm().txtStageClear->text, c.heading);
    EXPECT_EQ(c.hero ? s.currentHeroStageIndex : s.currentVillainStageIndex, c.index + 1);
    EXPECT_EQ(c.hero ? s.unlockedHeroStage : s.unlockedVillainStage, c.unlockedAfter);
    EXPECT_EQ(c.hero ? s.selectedHeroCostume : s.selectedVillainCostume, c.costumeAfter);
    EXPECT_EQ(Shown(gm().costumeRewarded), c.rewardShown);
    if (c.rewardShown) {
      EXPECT_EQ(gm().txtCostumeReward->text, "Night Suit");
      engine::Transform* close = gm().costumeRewarded->transform().Find("Card/Close");
      ASSERT_NE(close, nullptr);
      close->gameObject().GetComponent<game::UI_FlowButton>()->Run();
      EXPECT_FALSE(Shown(gm().costumeRewarded));
      EXPECT_TRUE(Shown(gm().winPanel));  // the win panel waits underneath
    }
    EXPECT_EQ(Shown(c.hero ? gm().winPlayAsVillain : gm().winPlayAsHero), c.offer);
    EXPECT_FALSE(Shown(c.hero ? gm().winPlayAsHero : gm().winPlayAsVillain));
    if (c.offer) {
      // The offer takes the place of the Next button, inside the card, not beside it.
      engine::GameObject* offer = (c.hero ? gm().winPlayAsVillain : gm().winPlayAsHero).Get();
      engine::Transform* next = gm().winPanel->transform().Find("Card/Next");
      ASSERT_TRUE(offer && next);
      const engine::Rect o = offer->GetComponent<engine::RectTransform>()->GetScreenRect();
      const engine::Rect n = next->gameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
      EXPECT_FLOAT_EQ(o.x, n.x);
      EXPECT_FLOAT_EQ(o.y, n.y);
      EXPECT_FLOAT_EQ(o.width, n.width);
      EXPECT_FLOAT_EQ(o.height, n.height);
      EXPECT_GT(offer->transform().GetSiblingIndex(), next->GetSiblingIndex()) << "drawn over it";
    }
    // What the store holds is what the save data says.
    const nlohmann::json stored = game::SaveData::StoredValues();
    EXPECT_EQ(stored[c.hero ? "unlockedHeroStage" : "unlockedVillainStage"], c.unlockedAfter);
    EXPECT_EQ(stored[c.hero ? "selectedHeroCostume" : "selectedVillainCostume"], c.costumeAfter);
    engine::SceneManager::Shutdown();
  }
}

TEST_F(GameManagerTest, FreeMissionAndLossChangeNoProgress) {
  struct Case {
    const char* name;
    bool win;
    bool hero;
    int entry;  // -1: a free mission
    const char* heading;
  };
  const Case cases[] = {
      {"free mission won", true, true, -1, nullptr},
      {"free mission lost", false, false, -1, "MISSION FAILED"},
      {"hero stage 5 lost", false, true, 4, "STAGE 5 FAILED"},
      {"villain stage 1 lost", false, false, 12, "STAGE 1 FAILED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadCampaign();
    game::StageData& stage = Play(c.hero, c.entry, 4);
    stage.isCostumeReward = true;
    stage.rewardedCostumeIndex = 1;
    ASSERT_TRUE(End(c.win));
    game::SaveData& s = save();
    EXPECT_EQ(s.unlockedHeroStage, c.hero ? 4 : 0);
    EXPECT_EQ(s.unlockedVillainStage, c.hero ? 0 : 4);
    EXPECT_EQ(s.selectedHeroCostume, 0);
    EXPECT_EQ(s.selectedVillainCostume, 0);
    EXPECT_FALSE(Shown(gm().costumeRewarded));
    EXPECT_EQ(gm().shownPanel(), (c.win ? gm().winFreeModePanel : gm().losePanel).Get());
    if (c.win) EXPECT_TRUE(stage.isFreeMissionClear);
    else EXPECT_EQ(gm().txtStageFailed->text, c.heading);
    EXPECT_EQ(game::SaveData::StoredValues()["unlockedHeroStage"], s.unlockedHeroStage);
    engine::SceneManager::Shutdown();
  }
}

TEST_F(GameManagerTest, EndRoutineRunsThroughAFrozenWorldAndEndsOnce) {
  LoadCampaign();
  Play(true, 0, 0);
  // An ultimate froze the world just as the last enemy fell.
  game::GameTime::Request(game::TimeClaim::WorldStop, 0.0f);
  gm().GameOver(true);
  gm().GameOver(false);  // a loss right after the win changes nothing
  Step(1.0f + gm().additionTimeForBuildingDestroy);
  EXPECT_EQ(gm().shownPanel(), nullptr);  // the pose and the cue come first
  ASSERT_TRUE(StepUntil([] { return game::GameManager::instance->shownPanel() != nullptr; }, 2.5f));
  EXPECT_EQ(gm().stageResult, "win");
  EXPECT_TRUE(Shown(gm().gameOver));
  EXPECT_EQ(gm().shownPanel(), gm().winPanel.Get());
  EXPECT_EQ(save().unlockedHeroStage, 1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // the freeze is still the ultimate's to end
  game::GameTime::Reset();
}

}  // namespace
}  // namespace flowtest
