// Walking, jumping and dropping, played on the shipped fighters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/physics/Physics.h"
#include "game/stage/ChunkData.h"
#include "game/stage/GroundSeams.h"
#include "game/units/Facing.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

using kit::Arena;
using kit::Fighter;

// How far a fighter may slide on after the walk key is let go at full speed: a short
// skid reads as weight, more feels like ice on a phone.
constexpr float kStopDistance = 0.9f;  // metres, about a fifth of a second at the leads' 7.5 m/s

// Fixture for tests that play one fighter in one scene. Standing lays the floor and hands back a
// fighter at rest on it, the tests then drive it through the hub, the held stick or the move
// component, and step the arena before reading position and flags. Tests that go through several
// fighters build a local Arena instead, so one fighter's world does not carry over into the next.
class MovementTest : public ::testing::Test {
 protected:
  Fighter Standing(const char* path, kit::SpawnOptions o = {}) {
    // The floor is laid on each call, so a test calls this once.
    arena.Floor(-40, 40);
    Fighter f = arena.Spawn(path, 0.0f, o);
    // EXPECT rather than ASSERT: the fatal macros return without a value, which a helper returning
    // a Fighter cannot do.
    EXPECT_TRUE(f) << path;
    // Leaves the spawned body time to settle, so the ground flag is set before a test presses
    // anything.
    arena.Step(0.3f);
    EXPECT_TRUE(f.stats->onGround) << path;
    return f;
  }
  // Steps frame by frame, keeping the highest point the fighter's feet reach.
  float StepTrackingApex(Fighter& f, float seconds) {
    // Starts far below the level, so the first frame's height replaces it even if the fighter
    // sinks.
    float apex = -1e9f;
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
      arena.Frames(1);
      apex = std::max(apex, f.position().y);
    }
    return apex;
  }
  Arena arena;
};

// Every kind that walks: the leads, a mob and the summoned spirit (the dummy stands).
TEST_F(MovementTest, ReleasingTheWalkKeyStopsWithinAShortSkid) {
  for (const char* path : {kit::kDarerodIro, kit::kReravarPrime, kit::kGrunt, kit::kSpirit}) {
    SCOPED_TRACE(path);
    // The fixture's arena would still hold the previous fighter and would gain a second floor on
    // each pass.
    Arena local;
    local.Floor(-40, 40);
    Fighter f = local.Spawn(path, 0.0f, {.player = true});
    ASSERT_TRUE(f);
    local.Step(0.3f);
    local.Hold(f, 1.0f);
    float fastest = 0.0f;
    for (int i = 0; i < 60; ++i) {
      local.Frames(1);
      fastest = std::max(fastest, f.velocity().x);
    }
    EXPECT_LE(fastest, f.move->moveSpeed + 1e-3f);
    // This reads the speed at the end of the second, not the peak, so a fighter that reaches full
    // speed and then loses it fails too.
    EXPECT_GT(f.velocity().x, 0.9f * f.move->moveSpeed);
    EXPECT_TRUE(f.stats->isMove);

    const float releasedAt = f.position().x;
    local.Hold(f, 0.0f);
    local.Step(1.5f);
    // Braking evenly from 7.5 m/s within 0.9 m takes at least 7.5 * 7.5 / 1.8 = 31 m/s² and lasts
    // about 0.24 s.
    EXPECT_LT(f.position().x - releasedAt, kStopDistance);
    // Exactly zero: a speed that merely fades towards nothing would leave the fighter creeping.
    EXPECT_EQ(f.velocity().x, 0.0f);
    EXPECT_FALSE(f.stats->isMove);
  }
}

TEST_F(MovementTest, ANudgedDummyStaysPut) {
  Fighter dummy = Standing(kit::kDummy);
  // Scaling the impulse by the mass gives the same starting speed whatever the dummy weighs.
  dummy.rb->AddForce({dummy.rb->mass() * 4.0f, 0.0f}, engine::ForceMode2D::Impulse);  // 4 m/s
  arena.Step(1.5f);
  // Unbraked, 4 m/s would carry it 6 m in this time.
  EXPECT_LT(dummy.position().x, 0.5f);
  EXPECT_EQ(dummy.velocity().x, 0.0f);
}

TEST_F(MovementTest, TurningFollowsTheStickAndBlockingHoldsTheFacing) {
  Fighter f = Standing(kit::kDarerodIro, {.player = true});
  arena.Hold(f, -1.0f);
  arena.Frames(2);
  EXPECT_EQ(FacingOf(*f.go), -1.0f);
  // The facing is kept in two places, the object and this flag, and a turn has to change both.
  EXPECT_FALSE(f.stats->isFacingRight);

  arena.Hold(f, 0.0f);
  // Lets the leftward walk die out first, so the speed read below comes from the blocking walk
  // alone.
  arena.Step(0.5f);
  f.hub->Deffend(true);
  ASSERT_TRUE(f.unit->isBlocking);
  arena.Hold(f, 1.0f);
  arena.Step(0.1f);
  EXPECT_EQ(FacingOf(*f.go), -1.0f) << "a blocking fighter backs off facing its foe";
  EXPECT_GT(f.velocity().x, 0.0f);
  EXPECT_LT(f.velocity().x, 0.5f * f.move->moveSpeed) << "blocking walks with a fifth of the force";
}

// The Grunt jumps at once; the leads jump through their charge clip.
TEST_F(MovementTest, AnImmediateJumpRisesToItsApexAndLands) {
  Fighter f = Standing(kit::kGrunt);
  f.hub->isJumpWithCharge = false;
  f.hub->Jump(0.0f);
  f.hub->Jump(0.0f);  // a second press in the same moment is not a second jump
  // Two seconds cover the rise, the fall and the landing, so the checks below see a finished jump.
  const float apex = StepTrackingApex(f, 2.0f);
  const float g = -engine::Physics::settings().gravity.y;
  // jumpForce acts as the take-off speed v, and the height is v² / 2g: 10 m/s against a gravity of
  // 20 would give 2.5 m. If the second press added its push to the first, v would double and the
  // height would be four times as much.
  EXPECT_NEAR(apex, f.move->jumpForce * f.move->jumpForce / (2.0f * g), 0.25f);
  EXPECT_TRUE(f.stats->onGround);
  EXPECT_NEAR(f.position().y, 0.0f, 0.05f);
  EXPECT_EQ(f.move->currentJumpCount, 0);
}

TEST_F(MovementTest, NoJumpWhileStillMovingVerticallyOnFlatGround) {
  Fighter f = Standing(kit::kGrunt);
  f.hub->isJumpWithCharge = false;
  f.rb->SetVelocity({0.0f, -0.5f});  // still settling after a landing
  f.hub->Jump(0.0f);
  EXPECT_LT(StepTrackingApex(f, 0.5f), 0.2f);
}

TEST_F(MovementTest, AChargedJumpThroughTheShippedClipsLandsReadyForTheNext) {
  for (const char* path : {kit::kDarerodIro, kit::kReravarPrime}) {
    SCOPED_TRACE(path);
    Arena local;
    local.Floor(-40, 40);
    Fighter f = local.Spawn(path, 0.0f, {.player = true});
    local.Step(0.3f);
    f.hub->Jump(1.0f);
    // The press itself counts the jump, before the feet leave the ground.
    EXPECT_EQ(f.move->currentJumpCount, 1);
    local.Frames(3);
    EXPECT_LT(f.position().y, 0.05f) << "still crouching in the charge";
    float apex = 0.0f;
    for (int i = 0; i < 60; ++i) {
      local.Frames(1);
      apex = std::max(apex, f.position().y);
    }
    EXPECT_GT(apex, 2.0f);
    // The argument of Jump is the sideways direction, so 1 has to carry the fighter to the right.
    EXPECT_GT(f.position().x, 0.0f);
    local.Step(2.0f);
    EXPECT_TRUE(f.stats->onGround);
    EXPECT_FALSE(f.stats->isJumping);
    EXPECT_EQ(f.move->currentJumpCount, 0);
    f.hub->Jump(1.0f);
    // A refused press would leave the count at the 0 checked just above.
    EXPECT_EQ(f.move->currentJumpCount, 1) << "ready for the next jump once landed and cooled down";
  }
}

TEST_F(MovementTest, FlightStartsFromAFallWithHalfGravity) {
  // No floor is laid, so the fighter cannot land and turn the press into a ground jump.
  Fighter f = arena.Spawn(kit::kGrunt, 0.0f, {.y = 10.0f});
  f.hub->isJumpWithCharge = false;
  arena.Frames(1);
  f.stats->canFly = true;
  f.rb->SetVelocity({0.0f, 3.0f});
  f.hub->Jump(0.0f);
  EXPECT_FALSE(f.move->flagFlying) << "a press while rising does nothing";
  arena.Step(0.3f);
  // The 3 m/s of rise is gone after 0.3 s only if gravity takes more than 10 m/s each second; the
  // assertion stops the test if the fall has not begun.
  ASSERT_LT(f.velocity().y, 0.0f);
  f.hub->Jump(0.0f);
  EXPECT_TRUE(f.move->flagFlying);
  EXPECT_FLOAT_EQ(f.rb->gravityScale(), 0.5f);
}

TEST_F(MovementTest, StickDownInTheAirFallsFastButNeverPastTheCap) {
  Fighter f = arena.Spawn(kit::kGrunt, 0.0f, {.y = 60.0f});
  arena.Frames(1);
  float fastest = 0.0f;
  for (int i = 0; i < 90; ++i) {
    // Repeated each frame, like a stick that is held down.
    f.move->ForceDown();
    arena.Frames(1);
    // Falling speeds are negative, so the fastest fall is the minimum.
    fastest = std::min(fastest, f.velocity().y);
  }
  EXPECT_LT(fastest, -15.0f);
  EXPECT_GE(fastest, -CharacterMovement::kMaxFallSpeed - 1e-3f);
}

TEST_F(MovementTest, DropsThroughAPlatformOntoTheGroundBelow) {
  arena.Floor(-40, 40);
  arena.Platform(0, 4.0f, 6.0f);
  Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f, {.player = true, .y = 4.05f});
  arena.Step(0.5f);
  ASSERT_TRUE(f.stats->onGround);
  // Ground below is what makes this a platform to drop through; without the floor the same slab
  // counts as solid, as the next test shows.
  ASSERT_TRUE(f.ground->isPlatform);
  f.hub->ResetJoystick();  // the stick went back to rest after the landing
  f.move->ForceDown();
  arena.Step(1.5f);
  EXPECT_NEAR(f.position().y, 0.0f, 0.05f);
  EXPECT_TRUE(f.stats->onGround);
  EXPECT_FALSE(f.ground->isPlatform);
  EXPECT_TRUE(f.hub->groundCollider->enabled()) << "the feet come back after the drop";
}

TEST_F(MovementTest, APlatformOverTheVoidIsSolid) {
  arena.Platform(0, 4.0f, 6.0f);  // nothing within 33 units below
  Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f, {.player = true, .y = 4.05f});
  arena.Step(0.5f);
  ASSERT_TRUE(f.stats->onGround);
  EXPECT_FALSE(f.ground->isPlatform);
  f.hub->ResetJoystick();
  // The same rest and press as in the drop test, so the missing ground below is what makes the
  // difference.
  f.move->ForceDown();
  arena.Step(1.0f);
  EXPECT_NEAR(f.position().y, 4.0f, 0.05f);
}

TEST_F(MovementTest, PlayersChargedJumpCarriesLessSideways) {
  struct Case {
    bool player;
    float divisor;
  };
  for (Case c : {Case{true, CharacterMovement::kChargedJumpDivisorPlayer},
                 Case{false, CharacterMovement::kChargedJumpDivisorOther}}) {
    Arena local;
    Fighter f = local.Spawn(kit::kDarerodIro, 0.0f, {.player = c.player, .y = 20.0f});
    local.Frames(1);
    // Clears the speed gained in the one frame of falling, which would otherwise be mixed into the
    // exact values below.
    f.rb->SetVelocity({0, 0});
    // Calls the launch directly instead of playing the clip, and reads the speed with no frame in
    // between, so neither gravity nor drag has touched it.
    f.move->JumpAnimCharge(1.0f);
    EXPECT_NEAR(f.velocity().x, f.move->acceleration / c.divisor, 1e-3f) << c.player;
    // The divisor applies sideways only; both kinds rise with the full jumpForce.
    EXPECT_NEAR(f.velocity().y, f.move->jumpForce, 1e-3f);
  }
}

// Pushes its fighter at a fixed speed on every physics step, far past any dash or knock-back.
class Shove : public engine::Component {
 public:
  engine::Rigidbody2D* rb = nullptr;
  float speed = 0.0f;
  void FixedUpdate() override {
    if (rb) rb->SetVelocity({speed, rb->velocity().y});
  }
};

// Fighters use the cheaper discrete collision against each other, so the world's own
// sweep against walls must still stop them: at this speed a fighter moves 1.6 m a step
// and would pass a 0.1 m wall between two steps.
TEST_F(MovementTest, NoFighterPassesAThinWallAtAnySpeed) {
  for (const char* path : {kit::kDarerodIro, kit::kReravarPrime, kit::kGrunt, "templates/fighters/Speedtron.json"}) {
    Arena local;
    local.Floor(-40, 40);
    local.Block("Wall", {3.0f, 1.5f}, {0.1f, 3.0f});
    Fighter f = local.Spawn(path, 0.0f, {.y = 0.05f});
    ASSERT_TRUE(f) << path;
    auto* shove = f.go->AddComponent<Shove>();
    shove->rb = f.rb;
    shove->speed = 80.0f;
    local.Step(0.5f);
    EXPECT_LT(f.position().x, 3.0f) << path;
  }
}

// The street is laid out chunk after chunk, each with its own ground box: the feet must
// walk over the joint between two of them without catching on it.
TEST_F(MovementTest, WalkingOverTheJointOfTwoStreetChunksKeepsTheWalkSpeed) {
  for (const char* path : {kit::kDarerodIro, kit::kReravarPrime, kit::kGrunt, kit::kEnforcerElite}) {
    SCOPED_TRACE(path);
    Arena local;
    const engine::Template* chunk = engine::Assets::LoadTemplate("chunks/flat_street.json");
    ASSERT_TRUE(chunk);
    // Laid end to end as the stage does, from the stage's own origin.
    engine::Vec2 at{-11.0f, 0.0f};
    for (int i = 0; i < 3; ++i)
      if (engine::GameObject* g = engine::Instantiate(chunk, local.scene(), at))
        at = g->GetComponent<ChunkData>()->EndWorld();
    Fighter f = local.Spawn(path, 7.0f, {.player = true});
    ASSERT_TRUE(f);
    local.Step(0.3f);
    local.Hold(f, 1.0f);
    local.Step(0.5f);  // up to speed before the joint at x = 13
    float slowest = 1e9f;
    for (int i = 0; i < 240 && f.position().x < 17.0f; ++i) {
      local.Frames(1);
      slowest = std::min(slowest, f.velocity().x);
    }
    EXPECT_GT(f.position().x, 17.0f) << "over the joint";
    EXPECT_GT(slowest, 0.9f * f.move->moveSpeed);
    EXPECT_TRUE(f.stats->onGround);
  }
}

// A fighter that sets off from standing right before a joint (the walk resumed after a
// fight) meets the next chunk at a crawl, where a foot caught on a corner stops for good.
TEST_F(MovementTest, SettingOffRightBeforeTheJointOfTwoStreetChunksWalksOverIt) {
  for (const char* path : {kit::kDarerodIro, kit::kReravarPrime, kit::kGrunt, kit::kEnforcerElite})
    for (float gap : {0.0f, 0.01f, 0.03f, 0.1f, 0.3f}) {
      SCOPED_TRACE(std::string(path) + " gap " + std::to_string(gap));
      Arena local;
      std::vector<engine::GameObject*> chunks;
      // The street of hero_11's first section, joined as the stage joins it.
      engine::Vec2 at{-11.0f, 0.0f};
      for (const char* name : {"chunks/flat_street.json", "chunks/spawn_gates.json", "chunks/flat_street.json"})
        if (engine::GameObject* g = engine::Instantiate(engine::Assets::LoadTemplate(name), local.scene(), at)) {
          chunks.push_back(g);
          at = g->GetComponent<ChunkData>()->EndWorld();
        }
      ASSERT_EQ(chunks.size(), 3u);
      JoinGroundSeams(chunks);
      Fighter f = local.Spawn(path, 0.0f, {.player = true});
      ASSERT_TRUE(f);
      float half = 0.0f;
      for (engine::Collider2D* c : f.go->GetComponentsInChildren<engine::Collider2D>())
        if (!c->isTrigger()) half = std::max(half, c->bounds().max().x - f.position().x);
      f.go->transform().SetPosition({13.0f - gap - half, 0.05f});
      local.Step(0.5f);
      local.Hold(f, 1.0f);
      local.Step(1.5f);
      EXPECT_GT(f.position().x, 15.0f) << "over the joint";
    }
}

// A section's boundary pieces carry their own ground, switched with their anchor: the
// street's box takes their stretch over too, or a fighter heading back out of the
// street (after a foe at the door) is pinned right before the joint.
TEST_F(MovementTest, SettingOffRightBeforeTheJointOfTheStreetAndItsBoundaryPieceWalksOverIt) {
  for (const char* path : {kit::kDarerodIro, kit::kReravarPrime, kit::kGrunt, kit::kEnforcerElite})
    for (float gap : {0.0f, 0.01f, 0.02f, 0.05f, 0.3f}) {
      SCOPED_TRACE(std::string(path) + " gap " + std::to_string(gap));
      Arena local;
      // The second section of hero_10: its left piece, then its street from x = 0.
      engine::GameObject* left =
          engine::Instantiate(engine::Assets::LoadTemplate("templates/stage/BoundaryLeft.json"), local.scene(), {-6.0f, 0.0f});
      ASSERT_TRUE(left);
      engine::Vec2 at = left->GetComponent<ChunkData>()->EndWorld();
      std::vector<engine::GameObject*> chunks;
      for (const char* name : {"chunks/neon_strip.json", "chunks/one_way_platforms.json", "chunks/neon_strip.json"})
        if (engine::GameObject* g = engine::Instantiate(engine::Assets::LoadTemplate(name), local.scene(), at)) {
          chunks.push_back(g);
          at = g->GetComponent<ChunkData>()->EndWorld();
        }
      ASSERT_EQ(chunks.size(), 3u);
      engine::GameObject* const guests[] = {left};
      JoinGroundSeams(chunks, guests);
      Fighter f = local.Spawn(path, 3.0f, {.player = true});
      ASSERT_TRUE(f);
      float half = 0.0f;
      for (engine::Collider2D* c : f.go->GetComponentsInChildren<engine::Collider2D>())
        if (!c->isTrigger()) half = std::max(half, f.position().x - c->bounds().min().x);
      f.go->transform().SetPosition({gap + half, 0.05f});
      local.Step(0.5f);
      local.Hold(f, -1.0f);
      local.Step(1.5f);
      EXPECT_LT(f.position().x, -2.0f) << "over the joint";
    }
}

}  // namespace
}  // namespace game
