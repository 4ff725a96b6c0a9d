#include <algorithm>
#include <cmath>

#include "FighterFixture.h"
#include "engine/assets/Assets.h"

namespace game::testing {
namespace {

class MovementTest : public FighterTest {
 protected:
  // A floor whose top is at y = 0, and a fighter standing on it at rest.
  Fighter StandingFighter(FighterOptions o = {}) {
    AddGround({0, -0.5f}, {80, 1});
    Fighter f = AddFighter({0, 0}, o);
    scene->StepSeconds(0.3f);
    EXPECT_TRUE(f.stats->onGround);
    return f;
  }
  // Steps frame by frame, keeping the highest point the fighter's feet reach.
  float StepTrackingApex(Fighter& f, float seconds) {
    float apex = -1e9f;
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
      scene->StepFrames(1);
      apex = std::max(apex, f.position().y - kFighterHalfHeight);
    }
    return apex;
  }
};

TEST_F(MovementTest, WalkingReachesMoveSpeedWithoutPassingItAndStops) {
  Fighter f = StandingFighter();
  Hold(f, 1.0f);
  float fastest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    scene->StepFrames(1);
    fastest = std::max(fastest, f.velocity().x);
  }
  EXPECT_LE(fastest, f.move->moveSpeed + 1e-3f);
  EXPECT_GT(f.velocity().x, 0.9f * f.move->moveSpeed);
  EXPECT_TRUE(f.stats->isMove);
  EXPECT_GT(f.position().x, 3.0f);

  Hold(f, 0.0f);
  f.hub->ResetJoystick();
  scene->StepSeconds(1.5f);
  EXPECT_EQ(f.velocity().x, 0.0f);
  EXPECT_FALSE(f.stats->isMove);
}

TEST_F(MovementTest, TurningFollowsTheStickAndBlockingHoldsTheFacing) {
  Fighter f = StandingFighter();
  Hold(f, -1.0f);
  scene->StepFrames(2);
  EXPECT_EQ(f.go->transform().localScale().x, -1.0f);
  EXPECT_FALSE(f.stats->isFacingRight);

  Hold(f, 0.0f);
  scene->StepSeconds(0.5f);
  f.hub->Deffend(true);
  ASSERT_TRUE(f.unit->isBlocking);
  Hold(f, 1.0f);
  scene->StepSeconds(0.1f);
  EXPECT_EQ(f.go->transform().localScale().x, -1.0f) << "a blocking fighter backs off facing its foe";
  EXPECT_GT(f.velocity().x, 0.0f);
  EXPECT_LT(f.velocity().x, 0.5f * f.move->moveSpeed) << "blocking walks with a fifth of the force";
}

TEST_F(MovementTest, AJumpRisesToItsApexAndLands) {
  Fighter f = StandingFighter();
  f.hub->Jump(0.0f);
  f.hub->Jump(0.0f);  // a second press in the same moment is not a second jump
  const float apex = StepTrackingApex(f, 2.0f);
  const float g = -engine::Physics::settings().gravity.y;
  const float expected = f.move->jumpForce * f.move->jumpForce / (2.0f * g);
  EXPECT_NEAR(apex, expected, 0.25f);
  EXPECT_TRUE(f.stats->onGround);
  EXPECT_NEAR(f.position().y - kFighterHalfHeight, 0.0f, 0.05f);
  EXPECT_EQ(f.move->currentJumpCount, 0);
}

TEST_F(MovementTest, NoJumpWhileStillMovingVerticallyOnFlatGround) {
  Fighter f = StandingFighter();
  f.rb->SetVelocity({0.0f, -0.5f});  // still settling after a landing
  f.hub->Jump(0.0f);
  EXPECT_LT(StepTrackingApex(f, 0.5f), 0.2f);
}

TEST_F(MovementTest, FlightStartsFromAFallWithHalfGravity) {
  data.isFlying = true;
  Fighter f = AddFighter({0, 10});
  scene->StepFrames(1);
  f.rb->SetVelocity({0.0f, 3.0f});
  f.hub->Jump(0.0f);
  EXPECT_FALSE(f.move->flagFlying) << "a press while rising does nothing";
  scene->StepSeconds(0.3f);
  ASSERT_LT(f.velocity().y, 0.0f);
  f.hub->Jump(0.0f);
  EXPECT_TRUE(f.move->flagFlying);
  EXPECT_FLOAT_EQ(f.rb->gravityScale(), 0.5f);
}

TEST_F(MovementTest, StickDownInTheAirFallsFastButNeverPastTheCap) {
  Fighter f = AddFighter({0, 60});
  scene->StepFrames(1);
  float fastest = 0.0f;
  for (int i = 0; i < 90; ++i) {
    f.move->ForceDown();
    scene->StepFrames(1);
    fastest = std::min(fastest, f.velocity().y);
  }
  EXPECT_LT(fastest, -15.0f);
  EXPECT_GE(fastest, -CharacterMovement::kMaxFallSpeed - 1e-3f);
}

TEST_F(MovementTest, DropsThroughAPlatformOntoTheGroundBelow) {
  AddGround({0, -0.5f}, {80, 1});
  AddPlatform(0, 4.0f, 6.0f);
  Fighter f = AddFighter({0, 4.0f});
  scene->StepSeconds(0.5f);
  ASSERT_TRUE(f.stats->onGround);
  ASSERT_TRUE(f.ground->isPlatform);
  f.hub->ResetJoystick();  // the stick went back to rest after the landing
  f.move->ForceDown();
  scene->StepSeconds(1.5f);
  EXPECT_NEAR(f.position().y - kFighterHalfHeight, 0.0f, 0.05f);
  EXPECT_TRUE(f.stats->onGround);
  EXPECT_FALSE(f.ground->isPlatform);
  EXPECT_TRUE(f.feet->enabled()) << "the feet come back after the drop";
}

TEST_F(MovementTest, APlatformOverTheVoidIsSolid) {
  AddPlatform(0, 4.0f, 6.0f);  // nothing within 33 units below
  Fighter f = AddFighter({0, 4.0f});
  scene->StepSeconds(0.5f);
  ASSERT_TRUE(f.stats->onGround);
  EXPECT_FALSE(f.ground->isPlatform);
  f.hub->ResetJoystick();
  f.move->ForceDown();
  scene->StepSeconds(1.0f);
  EXPECT_NEAR(f.position().y - kFighterHalfHeight, 4.0f, 0.05f);
}

// The charged jump waits for its clip: the impulse comes from the clip's "Jump" event.
TEST_F(MovementTest, AChargedJumpFiresOnItsAnimationEvent) {
  auto clip = std::make_unique<engine::AnimationClip>();
  clip->length = 0.6f;
  clip->events.push_back({0.25f, "Action", "Jump"});
  clip->events.push_back({0.55f, "Action", "JumpDone"});
  ASSERT_TRUE(clip->Prepare());
  engine::AnimatorController* controller = BridgeController();
  engine::AnimatorState charge;
  charge.name = "JumpCharge";
  charge.clip = clip.get();
  charge.loop = false;
  charge.transitions.push_back({"Idle", {}, true, 1.0f});
  controller->states.push_back(charge);
  controller->anyStateTransitions.push_back({"JumpCharge", {{"Jump", engine::AnimatorConditionMode::If}}});
  clips.push_back(std::move(clip));

  AddGround({0, -0.5f}, {80, 1});
  Fighter f = AddFighter({0, 0}, {.withAnimation = true, .controller = controller});
  f.hub->isJumpWithCharge = true;
  scene->StepSeconds(0.3f);

  f.hub->Jump(1.0f);
  EXPECT_EQ(f.move->currentJumpCount, 1);
  scene->StepSeconds(0.15f);
  EXPECT_LT(f.position().y - kFighterHalfHeight, 0.05f) << "still crouching in the charge";
  const float apex = StepTrackingApex(f, 0.6f);
  EXPECT_GT(apex, 2.0f);
  EXPECT_GT(f.position().x, 0.0f);
  EXPECT_FALSE(f.stats->isJumping) << "JumpDone ends the charged jump";
  scene->StepSeconds(1.5f);
  EXPECT_TRUE(f.stats->onGround);
  EXPECT_EQ(f.move->currentJumpCount, 0);
}

// The same road through the shipped fighter graph and its clips.
TEST_F(MovementTest, AChargedJumpThroughTheShippedFighterGraph) {
  auto* controller = engine::Assets::Load<engine::AnimatorController>("anim/fighter.controller.json");
  ASSERT_NE(controller, nullptr);
  AddGround({0, -0.5f}, {80, 1});
  Fighter f = AddFighter({0, 0}, {.withAnimation = true, .controller = controller});
  f.hub->isJumpWithCharge = true;
  scene->StepSeconds(0.3f);
  f.hub->Jump(1.0f);
  const float apex = StepTrackingApex(f, 1.0f);
  EXPECT_GT(apex, 2.0f);
  scene->StepSeconds(2.0f);
  EXPECT_TRUE(f.stats->onGround);
  EXPECT_FALSE(f.stats->isJumping);
  EXPECT_EQ(f.move->currentJumpCount, 0);
  f.hub->Jump(1.0f);
  EXPECT_EQ(f.move->currentJumpCount, 1) << "ready for the next jump once landed and cooled down";
}

TEST_F(MovementTest, PlayersChargedJumpCarriesLessSideways) {
  struct Case {
    Faction faction;
    float divisor;
  };
  for (Case c : {Case{Faction::player, CharacterMovement::kChargedJumpDivisorPlayer},
                 Case{Faction::enemy, CharacterMovement::kChargedJumpDivisorOther}}) {
    scene = std::make_unique<engine::Scene>("Hub test");
    Fighter f = AddFighter({0, 20}, {.faction = c.faction});
    scene->StepFrames(1);
    f.rb->SetVelocity({0, 0});
    f.move->JumpAnimCharge(1.0f);
    EXPECT_NEAR(f.velocity().x, f.move->acceleration / c.divisor, 1e-3f) << engine::EnumName(c.faction);
    EXPECT_NEAR(f.velocity().y, f.move->jumpForce, 1e-3f);
  }
}

}  // namespace
}  // namespace game::testing
