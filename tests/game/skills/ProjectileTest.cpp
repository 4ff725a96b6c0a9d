// Projectiles in a stepped physics world: who they hit, how often, and where arcs land.
#include <cmath>
#include <vector>

#include "engine/physics/Colliders2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/skills/ArcSolution.h"
#include "game/skills/Bullet.h"
#include "game/skills/BulletSkill_ResetPiercingHittedList.h"
#include "game/skills/Bullet_Arc.h"
#include "game/skills/Bullet_Mine.h"
#include "game/skills/Bullet_Piercing.h"
#include "game/skills/Explosion_HitDamage.h"
#include "tests/game/skills/SkillsTestKit.h"

namespace game::testing {
namespace {

// Flies projectiles and explosions through a stepped physics scene and reads the health that the
// dummies lost. AddShot builds a shot as a dormant object and finishes it once its fields are set;
// a test then steps a frame, launches the shot, steps simulated time and checks damage, active
// state or position. Dummies start with 1000 health, so Damage adds up the hits: 75 from a shot
// worth 25 means three. The arc cases follow a flown shot, while ArcSolutionTest questions the
// solver alone, with no scene.
class ProjectileTest : public SkillsTest {
 protected:
  // B needs side, speed and hit fields. The default gravity scale of 0 keeps a shot level; the arc
  // test passes 1. The shot comes back built but not launched, so a test can still change its
  // fields.
  template <class B>
  B* AddShot(engine::Vec2 at, float gravityScale = 0.0f) {
    engine::GameObject* g = scene->CreateDormant("Shot");
    g->transform().SetPosition(at);
    g->SetLayer(Layer("TransparentFX"));
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(gravityScale);
    auto* c = g->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.2f);
    c->SetIsTrigger(true);
    B* shot = g->AddComponent<B>();
    shot->side = Faction::player;
    shot->speed = 20.0f;
    shot->hit.amount = 25.0f;
    // Points left on purpose: the first test flies right and expects x to have become 3, which
    // shows that the shot turns the push to its flight direction.
    shot->hit.force = {-3.0f, 1.0f};
    scene->FinishBuilding(g);
    return shot;
  }
};

TEST_F(ProjectileTest, AStraightShotHitsTheFirstUnitOnceAndEnds) {
  UnitBase* first = AddDummy({4, 0});
  UnitBase* second = AddDummy({7, 0});
  auto* shot = AddShot<Bullet>({0, 0});
  scene->StepFrames(1);
  shot->Launch(1.0f, {});
  // At speed 20 one second would carry the shot to x 20, well past the second dummy at 7, so zero
  // damage there means the first hit ended the flight.
  scene->StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(Damage(first), 25.0f);
  EXPECT_FLOAT_EQ(Damage(second), 0.0f);
  EXPECT_FALSE(shot->gameObject().activeSelf()) << "back to the pool";
  EXPECT_EQ(shot->hit.force.x, 3.0f) << "the push points the way it flew";
}

TEST_F(ProjectileTest, AStraightShotEndsOnSolidsAndPassesPropsWithoutAUnit) {
  scene->FinishBuilding(AddBox("Crate", {3, 0}, {0.5f, 2}, "DestroyableItem"));
  scene->FinishBuilding(AddBox("Wall", {6, 0}, {0.5f, 4}, "Solid"));
  auto* shot = AddShot<Bullet>({0, 0});
  scene->StepFrames(1);
  shot->Launch(1.0f, {});
  // 0.2 s at speed 20 puts the shot near x 4, beyond the crate at 3 and short of the wall at 6.
  scene->StepSeconds(0.2f);
  EXPECT_TRUE(shot->gameObject().activeSelf()) << "flew past the crate";
  // By 0.5 s an unstopped shot would be near x 10, so the position check below can tell a stop
  // from a miss.
  scene->StepSeconds(0.3f);
  EXPECT_FALSE(shot->gameObject().activeSelf()) << "stopped by the wall";
  EXPECT_LT(shot->transform().position().x, 6.5f) << "not through it";
}

TEST_F(ProjectileTest, APiercingShotHitsEachUnitOnceUntilItsListIsCleared) {
  std::vector<UnitBase*> row = {AddDummy({3, 0}), AddDummy({5, 0}), AddDummy({7, 0})};
  auto* shot = AddShot<Bullet_Piercing>({0, 0});  // bulletTime 0: a 3 s flight
  scene->StepFrames(1);
  shot->speed = 10.0f;
  shot->Launch(1.0f, {});
  // 1.5 s at speed 10 covers 15 units, past all three dummies but only half of the 3 s flight.
  scene->StepSeconds(1.5f);
  for (UnitBase* u : row) EXPECT_FLOAT_EQ(Damage(u), 25.0f);
  EXPECT_TRUE(shot->gameObject().activeSelf()) << "solids and units never stop it";
  scene->StepSeconds(1.6f);
  EXPECT_FALSE(shot->gameObject().activeSelf()) << "ends at its lifetime";

  // Parked on a unit, it hits again after each reset interval.
  UnitBase* lingering = AddDummy({20, 0});
  auto* parked = AddShot<Bullet_Piercing>({20, 0});
  // Long enough for the resets at 0.5 and 1.0 s, and over before one at 1.5 s could add a fourth
  // hit.
  parked->bulletTime = 1.1f;
  // The object is switched off while the reset component is added, so its interval is in place
  // before it runs.
  parked->gameObject().SetActive(false);
  auto* reset = parked->gameObject().AddComponent<BulletSkill_ResetPiercingHittedList>();
  reset->resetInterval = 0.5f;
  parked->gameObject().SetActive(true);
  scene->StepFrames(1);
  parked->Launch(1.0f, {});
  // Has to follow Launch, or the launch speed would carry the shot off the dummy.
  parked->rb->SetVelocity({0, 0});
  scene->StepSeconds(1.2f);
  EXPECT_FLOAT_EQ(Damage(lingering), 75.0f) << "at 0, 0.5 and 1.0 s";
}

TEST_F(ProjectileTest, AnExplosionHitsEveryUnitInRangeOncePerArming) {
  std::vector<UnitBase*> near = {AddDummy({-1.5f, 0}), AddDummy({0.5f, 0}), AddDummy({1.5f, 0})};
  UnitBase* far = AddDummy({5, 0});
  engine::GameObject* g = scene->CreateDormant("Explosion");
  auto* box = g->AddComponent<HitBox>();
  box->type = HitBoxType::radial;
  box->radius = 2.0f;
  auto* explosion = g->AddComponent<Explosion_HitDamage>();
  // AddDummy puts enemy dummies on this layer, so near and far both pass the mask and only the
  // radius separates them.
  explosion->layermaskHit = engine::LayerMask::GetMask({"Enemy"});
  explosion->explosionHit.amount = 40.0f;
  explosion->explosionHit.force = {6, 2};
  explosion->explosionDuration = 0.5f;
  scene->FinishBuilding(g);
  // Runs past the 0.5 s duration, so a dummy hit again on a later step would show more than 40.
  scene->StepSeconds(1.0f);
  for (UnitBase* u : near) EXPECT_FLOAT_EQ(Damage(u), 40.0f);
  EXPECT_FLOAT_EQ(Damage(far), 0.0f);

  g->SetActive(false);
  g->SetActive(true);
  scene->StepSeconds(1.0f);
  for (UnitBase* u : near) EXPECT_FLOAT_EQ(Damage(u), 80.0f) << "a new arming hits again";
}

// Where the stepped flight crosses the target's x, it is at the target's height.
struct ArcCase {
  // d is the horizontal offset from the start and h the vertical one; negative values aim behind
  // or below.
  float d, h;
};

TEST_F(ProjectileTest, AnArcShotLandsOnItsTarget) {
  const ArcCase cases[] = {{6, 0}, {12, 0}, {20, 0}, {-8, 0}, {10, 4}, {10, -5}, {3, 6}, {-5, 10}, {25, -10}, {0.5f, 8}};
  for (const auto& c : cases) {
    // A fresh clock and scene for each case keep earlier shots out of the next flight.
    engine::Time::Reset();
    scene = std::make_unique<engine::Scene>("Arc");
    auto* shot = AddShot<Bullet_Arc>({0, 0}, 1.0f);
    scene->StepFrames(1, 0.02f);
    // Read after the first step, since gravity may already have moved the shot; the target is
    // measured from here.
    engine::Vec2 start = shot->transform().position();
    engine::Vec2 target = start + engine::Vec2{c.d, c.h};
    shot->Launch(target);
    EXPECT_GT(shot->LaunchAngle, 0.0f);
    EXPECT_LT(shot->LaunchAngle, 90.0f);
    engine::Vec2 prev = start;
    bool crossed = false;
    for (int i = 0; i < 400 && !crossed; ++i) {
      scene->StepFrames(1, 0.02f);
      engine::Vec2 p = shot->transform().position();
      // The product is zero or negative once the target's x lies between the last two positions,
      // whichever way the shot flies. The second test keeps the division below from dividing by
      // zero.
      if ((p.x - target.x) * (prev.x - target.x) <= 0.0f && p.x != prev.x) {
        // Fraction of the step at which x is reached: from 5.9 to 6.1 with the target at 6 it is
        // 0.5, so the height is taken halfway between the two.
        float t = (target.x - prev.x) / (p.x - prev.x);
        EXPECT_NEAR(prev.y + (p.y - prev.y) * t, target.y, 0.05f) << "d " << c.d << " h " << c.h;
        crossed = true;
      }
      prev = p;
    }
    // Without this, a shot that never got there in 400 steps, or 8 s, would pass unchecked.
    EXPECT_TRUE(crossed) << "d " << c.d << " h " << c.h;
  }
}

TEST(ArcSolutionTest, TargetsWithoutAnAnswerDropOrLobSteeply) {
  // At the launch point, or straight above or below it: no horizontal speed, it drops.
  for (engine::Vec2 target : {engine::Vec2{0, 0}, engine::Vec2{0, 5}, engine::Vec2{0, -5}}) {
    ArcLaunch arc = ArcSolution::Solve({0, 0}, target);
    EXPECT_FALSE(arc.reachesTarget);
    EXPECT_EQ(arc.velocity.x, 0.0f);
    EXPECT_EQ(arc.velocity.y, 0.0f);
    EXPECT_FALSE(std::isnan(arc.launchAngle));
  }
  // Within a degree of straight up the angle rule reaches 90 degrees; the shot lobs
  // between the line of sight and vertical instead, and still comes down on the target.
  ASSERT_GE(ArcSolution::AngleFor(0.9f), 90.0f);
  engine::Vec2 target{0.1f, 8.0f};
  ArcLaunch arc = ArcSolution::Solve({0, 0}, target);
  ASSERT_TRUE(arc.reachesTarget);
  EXPECT_LT(arc.launchAngle, 90.0f);
  // Horizontal speed is constant, so this is the time of arrival; the height formula for free fall
  // must then give 8.
  float t = target.x / arc.velocity.x;
  EXPECT_NEAR(arc.velocity.y * t - 0.5f * ArcSolution::kGravity * t * t, target.y, 1e-3f);
}

TEST_F(ProjectileTest, AMineSettlesWaitsAndBlowsUpEveryoneInRange) {
  AddGround({0, -0.5f}, {60, 1});
  auto* mine = AddShot<Bullet_Mine>({0, 1});
  mine->radius = 2.5f;
  // The steps below add up to 3.6 s, so a blast within them comes from detecting the walker and
  // not from this countdown.
  mine->mineAutoExplodeTimeAmount = 5.0f;
  scene->StepFrames(1);
  mine->Launch({6, 0.2f});
  scene->StepSeconds(1.5f);
  ASSERT_TRUE(mine->isMineSet);
  EXPECT_NEAR(mine->transform().position().x, 6.0f, 0.6f);
  scene->StepSeconds(1.0f);
  EXPECT_FALSE(mine->isTargetDetected) << "nobody near, countdown running";

  // About 1.5 from the mine, inside its radius of 2.5; the bystander is about 6 away.
  UnitBase* walker = AddDummy({7.5f, 1});
  UnitBase* bystander = AddDummy({12, 1});
  scene->StepSeconds(0.5f);
  EXPECT_TRUE(mine->isTargetDetected);
  EXPECT_FLOAT_EQ(Damage(walker), 0.0f) << "0.9 s warning first";
  // Brings the time since the walker appeared to 1.1 s, past the 0.9 s warning.
  scene->StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(Damage(walker), 25.0f);
  EXPECT_FLOAT_EQ(Damage(bystander), 0.0f);
  EXPECT_FALSE(mine->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing
