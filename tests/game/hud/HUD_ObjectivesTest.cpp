#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/campaign/StageData.h"
#include "game/flow/PauseManager.h"
#include "game/hud/ControlsArea.h"
#include "game/hud/HUD_Arena.h"
#include "game/hud/HUD_Objectives.h"
#include "game/hud/PanelPauseInfo.h"
#include "game/hud/PanelTutorial.h"
#include "game/hud/UI_ObjectiveManager.h"
#include "game/stage/GameObjective.h"
#include "game/stage/SectionPlacement.h"
#include "game/stage/SpecifiedUnit.h"
#include "tests/game/stage/StageKit.h"

namespace {

using game::HUD_Objectives;
using stagetest::kFrame;

class HUD_ObjectivesTest : public stagetest::ArenaTest {
 protected:
  static HUD_Objectives& hud() { return *HUD_Objectives::instance; }
  static bool HasLines() { return !hud().Lines().empty(); }
  static const HUD_Objectives::LineView* Find(const std::string& kind, bool win) {
    static std::vector<HUD_Objectives::LineView> lines;
    lines = hud().Lines();
    for (const auto& l : lines)
      if (l.kind == kind && l.win == win) return &l;
    return nullptr;
  }
  static game::GameObjective& side(bool win) { return *hud().gameObjective[win ? 0 : 1].Get(); }
  static void Kill(engine::GameObject* g) {
    ASSERT_NE(g, nullptr);
    g->GetComponent<game::UnitBase>()->Die({});
    Step(0.1f);
  }
};

TEST(HUD_ObjectivesFormat, CountdownReadsMinutesColonSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {{125, "02:05"}, {60, "01:00"}, {59.99f, "00:59"}, {0.4f, "00:00"}, {0, "00:00"},
                        {-0.5f, "00:00"}, {-125, "00:00"}, {3725, "02:05"}, {NAN, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(HUD_Objectives::FormatCountdown(c.seconds), c.text) << c.seconds;
}

// Two win objectives and one lose objective: three intro lines half a second apart, play
// ready at half a second, the in-game lines a second per objective after that.
TEST_F(HUD_ObjectivesTest, IntroShowsALineEveryHalfSecondThenReadyThenTheInGameLines) {
  Load("stages/test/gang_two_clocks.json");
  ASSERT_TRUE(StepUntil([] { return hud().isIntroRunning(); }, 5.0f));
  EXPECT_FALSE(game::BattleState::IsReady());
  std::vector<float> lineAt;
  float readyAt = -1, linesAt = -1;
  for (float t = kFrame; t < 5.0f && linesAt < 0; t += kFrame) {
    engine::SceneManager::Step(kFrame);
    const size_t shown = hud().IntroLinesShown().size();
    while (lineAt.size() < shown) lineAt.push_back(t);
    if (readyAt < 0 && game::BattleState::IsReady()) readyAt = t;
    if (HasLines()) linesAt = t;
  }
  ASSERT_EQ(lineAt.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(lineAt[i], 0.5f * (i + 1), 1.5f * kFrame) << "line " << i;
  EXPECT_NEAR(readyAt, 0.5f, 1.5f * kFrame);
  EXPECT_NEAR(linesAt, 0.5f + 3.0f, 1.5f * kFrame);
  EXPECT_TRUE(hud().IntroLinesShown().empty()) << "the intro gives way to the lines";
}

TEST_F(HUD_ObjectivesTest, IntroNamesWinThenLoseObjectivesInListOrder) {
  Load("stages/test/gang_two_clocks.json");
  ASSERT_TRUE(StepUntil([] { return hud().IntroLinesShown().size() == 3; }, 5.0f));
  EXPECT_EQ(hud().IntroLinesShown(), (std::vector<std::string>{"Defeat the gang", "Hold out", "Time limit"}));
}

// A boss to defeat: the banner and nothing after it, so no countdown shows even though
// the lose side's time limit still runs.
TEST_F(HUD_ObjectivesTest, BossSectionShowsTheBannerAndNoCountdown) {
  Load("stages/test/boss_fight.json");
  ASSERT_TRUE(StepUntil(HasLines, 6.0f));
  const auto lines = hud().Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, "BossFight");
  EXPECT_TRUE(hud().isBosFight());
  EXPECT_FALSE(hud().isUsingTimeNow());
  EXPECT_EQ(hud().time.Get(), nullptr);
  const float before = side(false).time;
  Step(1.0f);
  EXPECT_LT(side(false).time, before) << "the lose side's limit still counts down";
}

// Rows come with the units to defeat and go as they die; the counter follows, and the
// line's check mark shows when the last one is down. Each side's clock reads its own
// countdown.
TEST_F(HUD_ObjectivesTest, SpecifiedRowsComeAndGoAndEachClockFollowsItsSide) {
  Load("stages/test/gang_two_clocks.json");
  ASSERT_TRUE(StepUntil(HasLines, 6.0f));
  ASSERT_NE(Find("Specified", true), nullptr);
  EXPECT_EQ(Find("Specified", true)->rows, 2);
  EXPECT_EQ(Find("Specified", true)->text, "Defeat the gang (0/2)");
  EXPECT_EQ(hud().specifiedInGameObjectiveWIN.size(), 1u);

  Step(2.0f);
  ASSERT_NE(Find("Time", true), nullptr);
  ASSERT_NE(Find("Time", false), nullptr);
  EXPECT_EQ(Find("Time", true)->text, "Hold out " + HUD_Objectives::FormatCountdown(side(true).time));
  EXPECT_EQ(Find("Time", false)->text, "Time limit " + HUD_Objectives::FormatCountdown(side(false).time));
  EXPECT_NE(Find("Time", true)->text.substr(9), Find("Time", false)->text.substr(11));

  const auto units = game::SectionPlacement::instance->specifiedUnitToDefeat;
  ASSERT_EQ(units.size(), 2u);
  Kill(units[0].Get());
  EXPECT_EQ(Find("Specified", true)->rows, 1);
  EXPECT_EQ(Find("Specified", true)->text, "Defeat the gang (1/2)");
  EXPECT_FALSE(Find("Specified", true)->met);
  Kill(units[1].Get());
  EXPECT_EQ(Find("Specified", true)->rows, 0);
  EXPECT_EQ(Find("Specified", true)->text, "Defeat the gang (2/2)");
  EXPECT_TRUE(Find("Specified", true)->met);
  EXPECT_FALSE(Find("Time", true)->met) << "the clock's objective is not met yet";
}

// A specified objective whose section placed no units: the line shows, without rows.
TEST_F(HUD_ObjectivesTest, ASpecifiedLineWithoutUnitsShowsWithoutRows) {
  Load("stages/test/named_unit.json");
  ASSERT_TRUE(StepUntil([] { return hud().isIntroRunning(); }, 5.0f));
  for (auto& o : *side(true).objectives) o.unitSpecified = nullptr;
  game::SectionPlacement::instance->specifiedUnitToDefeat.clear();
  hud().UpdateObjectivesProgress();  // no line yet: nothing to refresh
  ASSERT_TRUE(StepUntil(HasLines, 5.0f));
  ASSERT_NE(Find("Specified", true), nullptr);
  EXPECT_EQ(Find("Specified", true)->rows, 0);
  EXPECT_EQ(Find("Specified", true)->text, "Defeat the brawler (0/0)");
}

// Cleared while its intro still runs (a section with nothing left to do): no lines are
// built late, the text lists are empty and the prompt to move on shows.
TEST_F(HUD_ObjectivesTest, ASectionClearedDuringItsIntroBuildsNoLines) {
  Load("stages/test/gang_two_clocks.json");
  ASSERT_TRUE(StepUntil([] { return game::BattleState::IsReady(); }, 5.0f));
  hud().StageComplete();
  Step(5.0f);
  EXPECT_TRUE(hud().Lines().empty());
  EXPECT_TRUE(hud().IntroLinesShown().empty());
  EXPECT_TRUE(hud().specifiedInGameObjectiveWIN.empty());
  EXPECT_TRUE(hud().unitCountInGameObjectiveWIN.empty());
  EXPECT_TRUE(hud().unitCountInGameObjectiveLOSE.empty());
  EXPECT_TRUE(hud().SpecifiedInGameObjectiveLOSE.empty());
  EXPECT_TRUE(hud().goToNextStage.Get()->activeSelf());
}

TEST_F(HUD_ObjectivesTest, ACounterLineCountsKillsAndTicksWhenDone) {
  Load("stages/test/unit_count.json");
  ASSERT_TRUE(StepUntil(HasLines, 6.0f));
  ASSERT_NE(Find("Text", true), nullptr);
  EXPECT_EQ(Find("Text", true)->text, "Defeat the enemies (0/2)");
  EXPECT_FALSE(Find("Text", true)->met);
  std::vector<engine::GameObject*> enemies;
  for (game::UnitBase* u : level().CurrentStageObject()->GetComponentsInChildren<game::UnitBase>())
    if (u->unitFaction == game::Faction::enemy) enemies.push_back(&u->gameObject());
  ASSERT_EQ(enemies.size(), 2u);
  Kill(enemies[0]);
  EXPECT_EQ(Find("Text", true)->text, "Defeat the enemies (1/2)");
  Kill(enemies[1]);
  // The last kill wins the stage: the lines stay, ticked.
  ASSERT_NE(Find("Text", true), nullptr);
  EXPECT_EQ(Find("Text", true)->text, "Defeat the enemies (2/2)");
  EXPECT_TRUE(Find("Text", true)->met);
}

// On a phone the lines must read clear of the thumbs and of the health bars: the intro,
// every line and the banner stay off the stick's and buttons' rectangles and the bars'.
TEST_F(HUD_ObjectivesTest, TheDisplayStaysClearOfTheControlsAndTheBars) {
  auto overlaps = [](engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  for (const char* stage : {"stages/test/gang_two_clocks.json", "stages/test/boss_fight.json"}) {
    engine::Scene& scene = Load(stage);
    std::vector<engine::Rect> keepOff = game::ControlsArea::Rects(scene);
    for (const char* bar : {"Player Bar", "Boss Bar", "Third Bar"})
      if (engine::Transform* t = game::HUD_Arena::instance->gameObject().transform().Find(bar))
        keepOff.push_back(t->gameObject().GetComponent<engine::RectTransform>()->GetScreenRect());
    ASSERT_GT(keepOff.size(), 6u) << "the stick, the buttons and the bars";
    auto check = [&](const char* when) {
      engine::GameObject* manager = &hud().objectiveManager.Get()->gameObject();
      int seen = 0;
      for (engine::Transform* child : manager->transform().children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        const engine::Rect r = child->gameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
        ++seen;
        for (const engine::Rect& k : keepOff)
          EXPECT_FALSE(overlaps(r, k)) << stage << ", " << when << ": " << child->gameObject().name() << " at " << r.x
                                       << "," << r.y << " " << r.width << "x" << r.height << " meets " << k.x << ","
                                       << k.y << " " << k.width << "x" << k.height;
      }
      EXPECT_GT(seen, 0) << stage << ", " << when;
    };
    ASSERT_TRUE(StepUntil([] { return hud().IntroLinesShown().size() >= 2; }, 5.0f));
    check("intro");
    ASSERT_TRUE(StepUntil(HasLines, 6.0f));
    Step(0.1f);
    check("in-game lines");
    engine::SceneManager::Shutdown();
  }
}

class PanelTutorialTest : public stagetest::ArenaTest {
 protected:
  static game::PanelTutorial* panel() { return HUD_Objectives::instance->panelTutorial.Get(); }
  static bool Open() { return panel() && panel()->isOpen(); }
  static void Press() {
    engine::Input::PointerDown(7, {640, 360});
    engine::SceneManager::Step(kFrame);
    engine::Input::PointerUp(7, {640, 360});
    engine::SceneManager::Step(kFrame);
  }
};

// The first battle's tutorial holds the game from the intro on; a finger already down
// when it opens does not skip a step, a fresh press steps once the half second is up,
// and the last press closes it, runs time again and saves the tutorial as done.
TEST_F(PanelTutorialTest, HoldsTheGameAndStepsOnFreshPressesUntilDone) {
  Load("stages/test/time.json");
  game::SaveData::instance->isPlayingTutorial = true;
  engine::Input::PointerDown(3, {200, 200});  // a thumb resting on the stick
  ASSERT_TRUE(StepUntil(Open, 5.0f));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(game::PauseManager::instance->IsGamePaused());
  EXPECT_TRUE(panel()->stepMission.Get()->activeSelf());
  Step(1.0f);
  EXPECT_EQ(panel()->stepCounter, 1) << "the held thumb is no press";
  engine::Input::PointerUp(3, {200, 200});

  const size_t steps = panel()->steps.size();
  ASSERT_GE(steps, 2u);
  Press();
  EXPECT_EQ(panel()->stepCounter, 2);
  EXPECT_TRUE(panel()->steps[1].Get()->activeSelf());
  EXPECT_FALSE(panel()->steps[0].Get()->activeSelf());
  Press();
  EXPECT_EQ(panel()->stepCounter, 2) << "too soon after the last step";
  for (size_t i = 2; i <= steps; ++i) {
    Step(0.5f);
    Press();
  }
  EXPECT_FALSE(Open());
  EXPECT_FALSE(panel()->gameObject().activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(game::PauseManager::instance->IsGamePaused());
  EXPECT_FALSE(game::SaveData::instance->isPlayingTutorial);
  EXPECT_EQ(game::SaveData::StoredValues()[game::SaveData::kTutorialDone], 1);
  EXPECT_TRUE(HUD_Objectives::instance->flagPanelTutorial);
}

TEST_F(PanelTutorialTest, OutsideTheTutorialNothingPauses) {
  Load("stages/test/time.json");
  ASSERT_TRUE(StepUntil([] { return game::BattleState::IsReady(); }, 5.0f));
  Step(0.5f);
  EXPECT_FALSE(Open());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  panel()->Pause();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(HUD_Objectives::instance->flagPanelTutorial);
}

// The pause panel heads itself with the stage and lists the HUD's lines with their ticks.
TEST_F(HUD_ObjectivesTest, ThePausePanelSumsUpTheObjectives) {
  Load("stages/test/gang_two_clocks.json");
  ASSERT_TRUE(StepUntil(HasLines, 6.0f));
  game::PauseManager::instance->Pause();
  Step(0.1f);
  engine::GameObject* panel = game::PauseManager::instance->pausePanel.Get();
  ASSERT_NE(panel, nullptr);
  auto* info = panel->GetComponent<game::PanelPauseInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->txtPause.Get()->text, "PAUSE - STAGE 1");
  const auto rows = info->Rows();
  const auto lines = hud().Lines();
  ASSERT_EQ(rows.size(), lines.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].text, lines[i].text) << i;
    EXPECT_EQ(rows[i].win, lines[i].win) << i;
    EXPECT_EQ(rows[i].met, lines[i].met) << i;
  }
  EXPECT_EQ(rows[0].text, "Defeat the gang (0/2)");
}

TEST(PanelPauseInfoHeading, NamesTheCampaignStageOrTheFreeMission) {
  game::SaveData save;
  save.isHeroStage = false;
  save.currentVillainStageIndex = 2;
  save.currentHeroStageIndex = 7;
  EXPECT_EQ(game::PanelPauseInfo::Heading(&save), "PAUSE - STAGE 3");
  save.isHeroStage = true;
  EXPECT_EQ(game::PanelPauseInfo::Heading(&save), "PAUSE - STAGE 8");
  game::StageData mission;
  mission.isFreeMode = true;
  mission.freeModeTitle = "Night Raid";
  save.currentStageData = &mission;
  EXPECT_EQ(game::PanelPauseInfo::Heading(&save), "PAUSE - STAGE Night Raid");
}

}  // namespace
