#include "FighterFixture.h"
#include "game/character/GroundType.h"

namespace game::testing {
namespace {

class GroundCheckerTest : public FighterTest {
 protected:
  // A fighter held still (no gravity) with its feet on the top of `surface`.
  Fighter HoveringOver(engine::GameObject* surface) {
    scene->FinishBuilding(surface);
    Fighter f = AddFighter({0, 0});
    f.rb->SetGravityScale(0.0f);
    engine::GameObject* shadow = scene->CreateGameObject("Shadow", &f.go->transform());
    engine::GameObject* booster = scene->CreateGameObject("Booster", &f.go->transform());
    f.ground->shadow = shadow;
    f.ground->booster = {booster};
    f.ground->unitLayers = engine::LayerMask::GetMask({"EnemyCollider"});
    f.ground->layerGroundDetect =
        engine::LayerMask::GetMask({"Ground", "Platform", "DestroyableItem", "DestroyableWall"}) | f.ground->unitLayers;
    return f;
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
    scene = std::make_unique<engine::Scene>("Hub test");
    // Every surface's top is at y = 0; a unit's collider is 2 high, so its centre sits lower.
    const float height = -2.0f * c.surfaceCentreY;
    engine::GameObject* surface = AddBox(c.name, {0, c.surfaceCentreY}, {4, height}, c.layer, c.tag);
    if (c.slope) surface->AddComponent<GroundType>()->type = GroundTypes::slop;
    Fighter f = HoveringOver(surface);
    scene->StepFrames(2);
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
    scene = std::make_unique<engine::Scene>("Hub test");
    engine::GameObject* surface = AddBox(c.name, {0, c.surfaceCentreY}, {4, -2.0f * c.surfaceCentreY}, c.layer);
    if (c.slope) surface->AddComponent<GroundType>()->type = GroundTypes::slop;
    Fighter f = HoveringOver(surface);
    scene->StepFrames(2);
    ASSERT_TRUE(f.stats->onGround);
    f.rb->SetVelocity({0.0f, -0.5f});  // still sliding down or bobbing
    f.hub->Jump(0.0f);
    EXPECT_EQ(f.velocity().y > 1.0f, c.jumps);
  }
}

TEST_F(GroundCheckerTest, SensesAWallBesideTheFighter) {
  struct Case {
    float wallX;
    bool onWall;
  };
  for (Case c : {Case{0.75f, true}, Case{3.0f, false}}) {
    scene = std::make_unique<engine::Scene>("Hub test");
    scene->FinishBuilding(AddBox("Wall", {c.wallX, 3.0f}, {0.5f, 6.0f}, "Ground"));
    Fighter f = AddFighter({0, 2.0f});  // in the air beside it
    f.rb->SetGravityScale(0.0f);
    scene->StepFrames(2);
    EXPECT_EQ(f.ground->isOnWall, c.onWall) << "wall at " << c.wallX;
    EXPECT_EQ(f.hub->CekStatusCanUse(SkillType::canOnWall), c.onWall);
  }
}

// Templates put the origin at the feet, so the wall probe dips into the floor.
TEST_F(GroundCheckerTest, TheFloorIsNotAWallForAFighterWithItsOriginAtItsFeet) {
  struct Case {
    float wallX;
    bool onWall;
  };
  for (Case c : {Case{0.75f, true}, Case{3.0f, false}}) {
    scene = std::make_unique<engine::Scene>("Hub test");
    AddGround({0, -0.5f}, {40, 1});
    scene->FinishBuilding(AddBox("Wall", {c.wallX, 3.0f}, {0.5f, 6.0f}, "Ground"));
    Fighter f = AddFighter({0, 0});
    f.feet->SetOffset({0, kFighterHalfHeight});
    f.go->transform().SetPosition({0, 0});
    f.ground->groundDetectorOffset = {0, 0};
    scene->StepSeconds(0.3f);
    ASSERT_TRUE(f.stats->onGround);
    EXPECT_EQ(f.ground->isOnWall, c.onWall) << "wall at " << c.wallX;
  }
}

TEST_F(GroundCheckerTest, ADeadMobSensesNoGround) {
  engine::GameObject* floor = AddBox("Ground", {0, -0.5f}, {4, 1}, "Ground");
  scene->FinishBuilding(floor);
  Fighter f = AddFighter({0, 0}, {.faction = Faction::enemy, .type = UnitType::mob});
  scene->StepSeconds(0.2f);
  ASSERT_TRUE(f.stats->onGround);
  f.unit->isAlive = false;
  scene->StepFrames(1);
  EXPECT_FALSE(f.stats->onGround) << "its body falls out of the level";
}

}  // namespace
}  // namespace game::testing
