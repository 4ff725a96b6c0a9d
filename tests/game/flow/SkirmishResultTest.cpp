// How a battle without objectives ends: the player's side wins when every enemy is dead
// and loses when none of its own is left, whatever order the fighters fall in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "game/run/RunReport.h"
#include "game/flow/SkirmishResult.h"
#include "tests/game/ai/ShippedFighterFixture.h"

namespace game::testing {
namespace {

using Result = SkirmishResult::Result;

// Builds one small battle per test, with the player and an ally against two brawlers, and reads
// the outcome from the SkirmishResult component placed in the same scene.
class SkirmishResultTest : public ShippedFighterTest {
 protected:
  void SetUp() override {
    ShippedFighterTest::SetUp();
    Floor(-20.0f, 20.0f);
    player = Spawn(kDarerodIroBoss, -4.0f, 0.0f, 1.0f, false, true);
    ally = Spawn(kMilitia, -6.0f, 0.0f, 1.0f, false);
    enemyA = Spawn(kBrawler, 4.0f, 0.0f, -1.0f, false);
    enemyB = Spawn(kBrawler, 6.0f, 0.0f, -1.0f, false);
    result = scene->CreateGameObject("Battle Result")->AddComponent<SkirmishResult>();
    scene->StepSeconds(0.2f);  // everyone registers 0.01 s after starting
  }

  // Steps 0.1 s after the death so the result component has frames in which to see it; successive
  // deaths therefore fall at different times.
  void Kill(ShippedFighter& f) {
    f.unit->Die({0.0f, 0.0f});
    scene->StepSeconds(0.1f);
  }

  // Any name other than the first three resolves to enemyB, so the names in the case table must be
  // spelt exactly.
  ShippedFighter& Named(const std::string& who) {
    return who == "player" ? player : who == "ally" ? ally : who == "enemyA" ? enemyA : enemyB;
  }

  ShippedFighter player, ally, enemyA, enemyB;
  SkirmishResult* result = nullptr;
};

TEST_F(SkirmishResultTest, EndsWhenOneSideHasNobodyLeft) {
  struct Case {
    const char* name;
    std::vector<std::string> deaths;  // in this order
    Result expected;
  };
  const Case cases[] = {
      {"every enemy dead", {"enemyA", "enemyB"}, Result::win},
      {"one enemy dead", {"enemyA"}, Result::none},
      {"the player dead, an ally fights on", {"player"}, Result::none},
      {"the player and then the ally dead", {"player", "ally"}, Result::lose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture has already been set up once for this test. Rebuilding it for each case keeps
    // one case's dead fighters and settled result out of the next.
    TearDown();
    SetUp();
    ASSERT_EQ(result->result, Result::none) << "nobody has fallen yet";
    for (const std::string& who : c.deaths) Kill(Named(who));
    EXPECT_EQ(result->result, c.expected);
    // SetUp has already stepped 0.2 s, so a result caused by a death must carry a later time than
    // that.
    if (c.expected != Result::none) EXPECT_GT(result->resultSeconds, 0.2);
  }
}

TEST_F(SkirmishResultTest, TheFirstResultStands) {
  Kill(enemyA);
  Kill(enemyB);
  ASSERT_EQ(result->result, Result::win);
  // The time is kept and compared exactly, so a second decision that merely repeated the win would
  // also be caught.
  const double at = result->resultSeconds;
  Kill(player);
  Kill(ally);
  EXPECT_EQ(result->result, Result::win) << "falling after the win does not turn it into a loss";
  EXPECT_EQ(result->resultSeconds, at);
}

TEST_F(SkirmishResultTest, AnEmptySideAtTheStartDecidesNothing) {
  // Calls the base set-up directly, which leaves out the four fighters this fixture normally
  // spawns.
  TearDown();
  ShippedFighterTest::SetUp();
  Floor(-20.0f, 20.0f);
  Spawn(kMilitia, -6.0f, 0.0f, 1.0f, false);  // allies only: no enemy has ever stood here
  result = scene->CreateGameObject("Battle Result")->AddComponent<SkirmishResult>();
  scene->StepSeconds(1.0f);
  EXPECT_EQ(result->result, Result::none);
}

}  // namespace
}  // namespace game::testing
