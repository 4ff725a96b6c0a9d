// The brain on the shipped fighters: how it gets over what the Skirmish street puts in
// its way (ledges, pits) and out of a jump that never finished.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/character/CharacterMovement.h"
#include "game/character/CharacterSkill.h"
#include "game/ai/SeekFoesWhenIdle.h"
#include "tests/game/ai/ShippedFighterFixture.h"

namespace game::testing {
namespace {

using State = AI_Basic::State;

// The Skirmish street's pits. The brain jumps when a wall is half a unit ahead and
// cannot steer in the air, so the rim must be lower than a jump rises over that run.
constexpr float kPitDepth = 0.6f;
constexpr float kPitWidth = 1.4f;

TEST_F(ShippedFighterTest, AGapIsJumpedWithTheJumpPressedOnSoTheSecondJumpComes) {
  Floor(-12.0f, 0.0f);
  Floor(3.0f, 16.0f);  // no floor in the gap: the hole check answers with a jump across
  ShippedFighter hunter = Spawn(kDarerodIroBoss, -3.0f, 0.0f, 1.0f, true);
  ShippedFighter prey = Spawn(kMilitia, 9.0f, 0.0f, -1.0f, false);
  ASSERT_TRUE(hunter.go && prey.go);
  int mostJumps = 0;
  StepUntil(
      [&] {
        mostJumps = std::max(mostJumps, hunter.hub->move->currentJumpCount);
        return hunter.stats->onGround && hunter.position().x > 3.0f;
      },
      5.0f);
  EXPECT_GT(hunter.position().x, 3.0f) << "crossed";
  EXPECT_GT(hunter.position().y, -0.5f) << "landed on the far side, not in the gap";
  EXPECT_EQ(mostJumps, 2) << "the held jump gave the second jump at the top of the first";
}

struct PitCase {
  const char* climber;
  const char* foe;
};

class PitTest : public ShippedFighterTest, public ::testing::WithParamInterface<PitCase> {};

TEST_P(PitTest, AFighterThatFallsIntoAPitClimbsOutToItsFoe) {
  // Landed against either wall, facing its foe or away from it.
  for (float startX : {-0.3f, 0.3f}) {
    for (float facing : {1.0f, -1.0f}) {
      SCOPED_TRACE(::testing::Message() << "start " << startX << " facing " << facing);
      SetUp();
      Floor(-14.0f, -kPitWidth * 0.5f);
      Floor(kPitWidth * 0.5f, 14.0f);
      Block({0.0f, -kPitDepth - 0.5f}, {kPitWidth + 0.2f, 1.0f});
      ShippedFighter climber = Spawn(GetParam().climber, startX, -kPitDepth, facing, true);
      ShippedFighter foe = Spawn(GetParam().foe, 6.0f, 0.0f, -1.0f, false);
      ASSERT_TRUE(climber.go && foe.go);
      const float took =
          StepUntil([&] { return climber.position().x > 4.0f && climber.position().y > -0.2f; }, 6.0f);
      EXPECT_LT(took, 6.0f) << GetParam().climber << " still at " << climber.position().x << ", "
                            << climber.position().y;
      TearDown();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedKinds, PitTest,
                         ::testing::Values(PitCase{kMilitia, kBrawler}, PitCase{kBrawler, kMilitia},
                                           PitCase{kDarerodIroBoss, kMilitia}),
                         [](const auto& info) {
                           std::string n = info.param.climber;
                           n = n.substr(n.rfind('/') + 1);
                           return n.substr(0, n.find('.'));
                         });

// A jump whose clip was cut off before it ended leaves the flags saying "jumping" on
// the ground, where they forbid walking; the chase gets going again.
TEST_F(ShippedFighterTest, AJumpLeftUnfinishedOnTheGroundDoesNotFreezeTheChase) {
  Floor(-12.0f, 12.0f);
  ShippedFighter hunter = Spawn(kBrawler, 0.0f, 0.0f, 1.0f, true);
  ShippedFighter prey = Spawn(kMilitia, 6.0f, 0.0f, -1.0f, false);
  ASSERT_TRUE(hunter.go && prey.go);
  scene->StepSeconds(0.5f);
  ASSERT_EQ(hunter.brain->currentState, State::chase);
  hunter.stats->isJumping = true;
  hunter.stats->isInputJumping = true;
  const float health = prey.unit->currentHealth;
  const float took = StepUntil([&] { return prey.unit->currentHealth < health; }, 6.0f);
  EXPECT_LT(took, 6.0f) << "the target was never hit; the hunter stands at " << hunter.position().x;
}

TEST_F(ShippedFighterTest, APressAtAWallWhileAWallJumpIsUnderWayLeavesNoJumpBehind) {
  Floor(-12.0f, 12.0f);
  ShippedFighter f = Spawn(kBrawler, 0.0f, 0.0f, 1.0f, false);
  ASSERT_TRUE(f.go);
  scene->StepSeconds(0.3f);
  // Clinging, with a wall jump already started: the press starts nothing new.
  f.stats->isStickOnWall = true;
  f.hub->move->flagJumpWall = true;
  f.go->GetComponent<AI_Basic>()->Jump(1.0f);
  ASSERT_TRUE(f.stats->isJumping);
  scene->StepSeconds(1.2f);
  EXPECT_FALSE(f.stats->isJumping) << "a jump that never began does not hold the fighter on the ground";
}

TEST_F(ShippedFighterTest, FightersOutOfEachOthersSightGoLookingWhenTheSceneSaysSo) {
  for (bool seek : {false, true}) {
    SCOPED_TRACE(seek ? "seeking" : "waiting");
    SetUp();
    Floor(-30.0f, 30.0f);
    if (seek) scene->CreateGameObject("Battle Rules")->AddComponent<SeekFoesWhenIdle>();
    ShippedFighter ally = Spawn(kMilitia, -14.0f, 0.0f, 1.0f, true);  // sight 9: 28 apart
    ShippedFighter enemy = Spawn(kBrawler, 14.0f, 0.0f, -1.0f, true);
    ASSERT_TRUE(ally.go && enemy.go);
    const float health = ally.unit->currentHealth + enemy.unit->currentHealth;
    const float took =
        StepUntil([&] { return ally.unit->currentHealth + enemy.unit->currentHealth < health; }, 12.0f);
    if (seek) EXPECT_LT(took, 12.0f) << "they met and fought";
    else EXPECT_NEAR(enemy.position().x - ally.position().x, 28.0f, 2.0f) << "the brains alone wait";
    TearDown();
  }
}

}  // namespace
}  // namespace game::testing
