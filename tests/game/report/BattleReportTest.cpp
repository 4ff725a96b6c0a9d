// The battle's report section on shipped fighters: the skills the player used, the
// player after its body is gone, and the stall watch over sampled positions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

}  // namespace
}  // namespace game::testing
