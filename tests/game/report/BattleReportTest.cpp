// The battle's report section on shipped fighters: the skills the player used, the
// player after its body is gone, and the stall watch over sampled positions.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/battle/BattleState.h"
#include "game/report/BattleReport.h"
#include "tests/game/ai/ShippedFighterFixture.h"

namespace game::testing {
namespace {

class BattleReportTest : public ShippedFighterTest {
 protected:
  void SetUp() override {
    ShippedFighterTest::SetUp();
    Floor(-20.0f, 20.0f);
    report = scene->CreateGameObject("Battle Report")->AddComponent<BattleReport>();
  }
  nlohmann::json Fill() {
    nlohmann::json r;
    BattleReport::Fill(r, scene);
    return r;
  }
  BattleReport* report = nullptr;
};

TEST_F(BattleReportTest, CountsThePlayersSkillsAndStillReportsThePlayerOnceItsBodyIsGone) {
  ShippedFighter player = Spawn(kDarerodIroBoss, -2.0f, 0.0f, 1.0f, false, true);
  Spawn(kBrawler, 8.0f, 0.0f, -1.0f, false);
  scene->StepSeconds(0.2f);
  player.hub->actionQueue = CharacterMainController::kSkillA;
  scene->StepSeconds(2.0f);
  player.hub->actionQueue = CharacterMainController::kSkillU;  // no energy yet: refused
  scene->StepSeconds(0.5f);
  nlohmann::json r = Fill();
  EXPECT_EQ(r["player"]["skillsUsed"], (nlohmann::json{{"A", 1}, {"D", 0}, {"U", 0}}));

  player.unit->Die({0.0f, 0.0f});
  scene->StepSeconds(5.0f);  // the body is cleared away after its death
  r = Fill();
  ASSERT_TRUE(r["player"].is_object()) << r.dump();
  EXPECT_EQ(r["player"]["alive"], false);
  EXPECT_EQ(r["player"]["kind"], "DarerodIro");
  EXPECT_EQ(r["player"]["skillsUsed"]["A"], 1);
}

TEST_F(BattleReportTest, StandingStillCountsOnlyWhileAFoeLives) {
  ShippedFighter idler = Spawn(kMilitia, -15.0f, 0.0f, 1.0f, false);  // no brain: stands
  ShippedFighter mover = Spawn(kMilitia, -8.0f, 0.0f, 1.0f, false);
  ShippedFighter foe = Spawn(kBrawler, 16.0f, 0.0f, -1.0f, false);
  for (int i = 1; i <= 3; ++i) {
    scene->StepSeconds(2.0f);
    mover.go->GetComponent<engine::Rigidbody2D>()->SetPosition({-8.0f + 2.0f * i, 0.02f});  // beyond the radius
  }
  EXPECT_NEAR(report->LongestStill(idler.go), 6.0, 0.6);
  EXPECT_NEAR(report->LongestStill(mover.go), 2.0, 0.6) << "each move starts a new spell";
  foe.unit->Die({0.0f, 0.0f});
  scene->StepSeconds(6.0f);
  EXPECT_NEAR(report->LongestStill(idler.go), 6.0, 0.6) << "with no foe left, waiting is no stall";
  const nlohmann::json still = Fill()["stillness"];
  EXPECT_EQ(still["fighters"][0]["name"], idler.go->name());
  EXPECT_NEAR(still["longestSeconds"].get<double>(), 6.0, 0.6);
}

TEST_F(BattleReportTest, NobodyStallsOnceTheBattleIsOver) {
  ShippedFighter idler = Spawn(kMilitia, -15.0f, 0.0f, 1.0f, false);
  Spawn(kBrawler, 16.0f, 0.0f, -1.0f, false);
  // The stage's flags as a game manager holds them.
  struct Flags : GameFlags {
    void GameOver(bool isWin) override {
      isGameOver = true;
      stageResult = isWin ? "win" : "lose";
    }
  } flags;
  flags.isGameReady = true;
  BattleState::game = &flags;
  scene->StepSeconds(2.0f);
  BattleState::EndStage(false);
  scene->StepSeconds(6.0f);
  BattleState::game = nullptr;
  EXPECT_NEAR(report->LongestStill(idler.go), 2.0, 0.6) << "waiting for the end panels is no stall";
}

// A stalled fighter in a report tells why: its brain's state and target, its clip and the
// flags that can hold it.
TEST_F(BattleReportTest, EachFighterTellsItsBrainClipAndHoldingFlags) {
  ShippedFighter brawler = Spawn(kBrawler, 2.0f, 0.0f, -1.0f, true);
  ShippedFighter militia = Spawn(kMilitia, -12.0f, 0.0f, 1.0f, false);
  scene->StepSeconds(0.5f);
  brawler.unit->isKnockdown = true;
  auto find = [](const nlohmann::json& units, const std::string& name) {
    for (const nlohmann::json& u : units)
      if (u["name"] == name) return u;
    return nlohmann::json();
  };
  const nlohmann::json units = Fill()["units"];
  const nlohmann::json b = find(units, brawler.go->name());
  ASSERT_TRUE(b.contains("state")) << units.dump();
  const nlohmann::json state = b["state"];
  EXPECT_TRUE(state.value("ai", nlohmann::json()).is_string()) << state.dump();
  EXPECT_TRUE(state.value("anim", nlohmann::json::object()).value("state", nlohmann::json()).is_string()) << state.dump();
  const nlohmann::json flags = state.value("flags", nlohmann::json::array());
  EXPECT_NE(std::find(flags.begin(), flags.end(), "knockdown"), flags.end()) << flags.dump();
  EXPECT_NE(std::find(flags.begin(), flags.end(), "onGround"), flags.end()) << flags.dump();
  const nlohmann::json m = find(units, militia.go->name());
  ASSERT_TRUE(m.contains("state")) << units.dump();
  EXPECT_FALSE(m["state"].contains("ai")) << "a fighter without a brain has no brain state";
}

}  // namespace
}  // namespace game::testing
