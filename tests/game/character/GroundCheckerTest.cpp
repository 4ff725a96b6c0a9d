// Ground and wall sensing on the shipped lead, whose origin is at its feet.
#include <gtest/gtest.h>

#include "game/character/GroundType.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

class GroundCheckerTest : public ::testing::Test {
 protected:
  // The lead held still (no gravity) with its feet just over the top of `surface`.
  kit::Fighter HoveringOver(kit::Arena& arena) {
    kit::Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f);
    f.rb->SetGravityScale(0.0f);
    f.ground->booster = {arena.scene().CreateGameObject("Booster", &f.go->transform())};
    f.ground->unitLayers = engine::LayerMask::GetMask({"EnemyCollider"});
    f.ground->layerGroundDetect =
        engine::LayerMask::GetMask({"Ground", "Platform", "DestroyableItem", "DestroyableWall"}) | f.ground->unitLayers;
    return f;
  }
  static void Surface(kit::Arena& arena, const char* name, float centreY, const char* layer, const char* tag,
                      bool slope) {
    engine::GameObject* s = arena.Block(name, {0, centreY}, {4, -2.0f * centreY}, layer);
    s->SetTag(tag);
    if (slope) s->AddComponent<GroundType>()->type = GroundTypes::slop;
  }
};

TEST_F(GroundCheckerTest, TellsWhatTheFighterStandsOn) {
  struct Case {
    const char* name;
    const char* layer;
    const char* tag;
    bool slope;
    float surfaceCentreY;  // the surface's own position (units are judged by it)
    bool grounded;
    StepOnSumthing standOn;
    bool isPlatform;
  };
  const Case cases[] = {
      {"ground", "Ground", "Untagged", false, -0.5f, true, StepOnSumthing::ground, false},
      {"platform", "Platform", "Platform", false, -0.5f, true, StepOnSumthing::ground, true},
      {"slope", "Ground", "Untagged", true, -0.5f, true, StepOnSumthing::ground, false},
      {"barrel", "DestroyableItem", "Untagged", false, -0.5f, true, StepOnSumthing::ground, false},
      {"building", "DestroyableItem", "Building", false, -0.5f, false, StepOnSumthing::none, false},
      {"destructible wall", "DestroyableWall", "Untagged", false, -0.5f, true, StepOnSumthing::ground, false},
      {"another unit", "EnemyCollider", "Untagged", false, -1.0f, true, StepOnSumthing::unit, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Arena arena;
    // Every surface's top is at y = 0; a unit's collider is 2 high, so its centre sits lower.
    Surface(arena, c.name, c.surfaceCentreY, c.layer, c.tag, c.slope);
    kit::Fighter f = HoveringOver(arena);
    arena.Frames(2);
    EXPECT_EQ(f.stats->onGround, c.grounded);
    EXPECT_EQ(f.ground->standOn, c.standOn);
    EXPECT_EQ(f.ground->isPlatform, c.isPlatform);
    EXPECT_EQ(f.ground->isSlop, c.slope);
    EXPECT_EQ(f.ground->shadow->activeSelf(), c.grounded) << "the shadow shows on ground only";
    EXPECT_EQ(f.ground->booster[0]->activeSelf(), !c.grounded) << "boosters burn in the air only";
  }
}

TEST_F(GroundCheckerTest, OnSlopesAndUnitsAJumpNeedNotWaitForTheBodyToSettle) {
  struct Case {
    const char* name;
    const char* layer;
    bool slope;
    float surfaceCentreY;
    bool jumps;
  };
  const Case cases[] = {
      {"flat ground", "Ground", false, -0.5f, false},
      {"slope", "Ground", true, -0.5f, true},
      {"another unit", "EnemyCollider", false, -1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Arena arena;
    Surface(arena, c.name, c.surfaceCentreY, c.layer, "Untagged", c.slope);
    kit::Fighter f = HoveringOver(arena);
    f.hub->isJumpWithCharge = false;  // the immediate jump is the one that checks the footing
    arena.Frames(2);
    ASSERT_TRUE(f.stats->onGround);
    f.rb->SetVelocity({0.0f, -0.5f});  // still sliding down or bobbing
    f.hub->Jump(0.0f);
    EXPECT_EQ(f.velocity().y > 1.0f, c.jumps);
  }
}

// The wall probe is centred on the feet, so it dips into the floor: a surface wholly
// below the feet is floor, not wall.
TEST_F(GroundCheckerTest, SensesAWallBesideTheFighterButNotTheFloor) {
  struct Case {
    float wallX;
    float feetY;
    bool onWall;
  };
  for (Case c : {Case{0.75f, 2.0f, true}, Case{3.0f, 2.0f, false}, Case{0.75f, 0.02f, true}, Case{3.0f, 0.02f, false}}) {
    SCOPED_TRACE(testing::Message() << "wall at " << c.wallX << ", feet at " << c.feetY);
    kit::Arena arena;
    arena.Floor(-20, 20);
    arena.Block("Wall", {c.wallX, 3.0f}, {0.5f, 6.0f});
    kit::Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f, {.y = c.feetY});
    f.rb->SetGravityScale(0.0f);
    arena.Frames(2);
    EXPECT_EQ(f.ground->isOnWall, c.onWall);
    EXPECT_EQ(f.hub->CekStatusCanUse(SkillType::canOnWall), c.onWall);
    EXPECT_EQ(f.ground->WallSide(), c.onWall ? 1.0f : 0.0f);
  }
}

TEST_F(GroundCheckerTest, ADeadMobSensesNoGround) {
  kit::Arena arena;
  arena.Floor(-2, 2);
  kit::Fighter f = arena.Spawn(kit::kGrunt, 0.0f);
  arena.Step(0.2f);
  ASSERT_TRUE(f.stats->onGround);
  f.unit->isAlive = false;
  arena.Frames(1);
  EXPECT_FALSE(f.stats->onGround) << "its body falls out of the level";
}

}  // namespace
}  // namespace game
