// The hit reaction on the shipped fighters: the rules on the Grunt with its resistances
// set per case, then how bodies land, die and get up.
#include "game/character/Character_TakeHit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/units/CharacterCounter.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

// Builds a hit of 10 damage with a push of 3 to the right; the caller chooses what decides the
// reaction. No source is set, so the tests need no attacker in the scene.
Hit MakeHit(AttackType type, bool knock, float staggerGive, float intensity = 1.0f) {
  Hit h;
  h.amount = 10.0f;
  h.hitType = type;
  h.isKnockdownHit = knock;
  h.staggerGive = staggerGive;
  h.intensity = intensity;
  h.force = {3.0f, 0.0f};
  return h;
}

// The Grunt standing on a floor, its stagger resistance set to `resistance`.
kit::Fighter Target(kit::Arena& arena, float resistance) {
  arena.Floor(-20, 20);
  kit::Fighter f = arena.Spawn(kit::kGrunt, 0.0f);
  arena.Frames(2);
  // Set after the first frames, replacing the shipped value so that the sums in the tests do not
  // depend on it.
  f.takeHit->staggerResistance = resistance;
  return f;
}

TEST(Character_TakeHitTest, StaggerAndKnockDownFollowTheHitKindAndTheResistances) {
  // The hit and the resistances go in; whether it staggers, whether it knocks down and the
  // recovery in seconds are expected out.
  struct Case {
    const char* name;
    Hit hit;
    float resistance;
    bool skillResist, normalKnockResist, skillKnockResist;
    bool staggers, knocks;
    float recovery;
  };
  // Recovery is staggerGive minus the resistance: 3 - 2 = 1 s. A normal hit must exceed the
  // resistance, so 2 against 2 does not stagger. A skill hit staggers even at 1 against 5, but 1 -
  // 5 leaves no recovery. An intensity of 3 drops the recovery as well. The skill resistance does
  // not cover knock-downs: the "skill knock-down" row has it set and still falls, because
  // knock-downs have flags of their own.
  const Case cases[] = {
      {"normal above resistance", MakeHit(AttackType::Normal, false, 3), 2, false, false, false, true, false, 1.0f},
      {"normal at resistance only pushes", MakeHit(AttackType::Normal, false, 2), 2, false, false, false, false, false, 0},
      {"normal knock-down", MakeHit(AttackType::Normal, true, 3), 2, false, false, false, true, true, 1.0f},
      {"heavy knock-down has no recovery", MakeHit(AttackType::Normal, true, 3, 3.0f), 2, false, false, false, true, true, 0},
      {"normal knock-down resisted", MakeHit(AttackType::Normal, true, 9), 0, false, true, false, false, false, 0},
      {"skill staggers through resistance", MakeHit(AttackType::Skill, false, 1), 5, false, false, false, true, false, 0},
      {"skill resisted", MakeHit(AttackType::Skill, false, 9), 0, true, false, false, false, false, 0},
      {"skill knock-down", MakeHit(AttackType::Skill, true, 2), 1, true, false, false, true, true, 1.0f},
      {"skill knock-down resisted", MakeHit(AttackType::Skill, true, 2), 1, false, false, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Arena arena;
    kit::Fighter f = Target(arena, c.resistance);
    Character_TakeHit* th = f.takeHit;
    th->isStaggerSkillHitResist = c.skillResist;
    th->isStaggerKnockdownNormalResist = c.normalKnockResist;
    th->isStaggerKnockdownSkillResist = c.skillKnockResist;
    int hits = 0, knocks = 0;
    th->OnHit.Connect([&](const Hit&) { ++hits; }).Release();
    th->OnKnockdown.Connect([&](const Hit&) { ++knocks; }).Release();
    f.stats->isAttacking = true;
    // A faked combo, so the test can see whether the hit breaks it off.
    f.stats->atkCounter = 2;
    const float health = f.unit->currentHealth;

    // No frame is stepped before the checks, so the recovery is read before any of it has run
    // down.
    f.unit->TakeHit(c.hit);

    // The counters also catch an event raised twice for one hit.
    EXPECT_EQ(hits, c.staggers ? 1 : 0);
    EXPECT_EQ(knocks, c.knocks ? 1 : 0);
    EXPECT_FLOAT_EQ(th->timeToRecovery, c.recovery);
    EXPECT_EQ(f.stats->isAttacking, !(c.staggers || c.knocks)) << "the combo is broken off";
    EXPECT_FLOAT_EQ(f.unit->currentHealth, health - 10.0f) << "damage is taken either way";
    EXPECT_GT(f.rb->velocity().x, 0.0f) << "every taken hit pushes";
  }
}

TEST(Character_TakeHitTest, SecondStaggerReplacesTheRemainingRecoveryAndRecoveryEnds) {
  kit::Arena arena;
  kit::Fighter f = Target(arena, 1.0f);
  f.unit->TakeHit(MakeHit(AttackType::Normal, false, 3));  // 2 s
  // Uses up 0.5 s of the 2 s, leaving 1.5 s when the second hit lands.
  arena.Step(0.5f);
  EXPECT_TRUE(f.unit->isHitted);
  f.unit->TakeHit(MakeHit(AttackType::Normal, false, 1.5f));  // 0.5 s, not 1.5 + 0.5
  // A shorter stagger also cuts a longer one: the new value is taken as it is, neither added to
  // the rest nor compared with it.
  EXPECT_FLOAT_EQ(f.takeHit->timeToRecovery, 0.5f);
  arena.Step(0.6f);
  EXPECT_FALSE(f.unit->isHitted);
  // The countdown stops at zero, although 0.6 s were stepped against 0.5 s of recovery.
  EXPECT_FLOAT_EQ(f.takeHit->timeToRecovery, 0.0f);
}

TEST(Character_TakeHitTest, AttackPressedDuringRecoveryStartsWhenItEndsWithoutASecondPress) {
  kit::Arena arena;
  arena.Floor(-20, 20);
  kit::Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f, {.player = true});
  arena.Step(0.3f);
  int starts = 0;
  f.combat->OnStartAttack.Connect([&] { ++starts; }).Release();
  // Adding 1 to the fighter's own resistance gives 1 s of recovery whatever value was shipped.
  f.unit->TakeHit(MakeHit(AttackType::Normal, false, f.takeHit->staggerResistance + 1.0f));  // 1 s of recovery
  ASSERT_TRUE(f.unit->isHitted) << "from the hit on, whatever order the components update in";
  f.hub->actionQueue = CharacterMainController::kNormalAttack;  // pressed in the same frame
  arena.Step(0.5f);
  EXPECT_EQ(starts, 0);
  // Unlike a skill pressed during its cooldown, an attack pressed during recovery stays in the
  // queue.
  EXPECT_EQ(f.hub->actionQueue, CharacterMainController::kNormalAttack);
  // Brings the total to 1.2 s, past the end of the recovery.
  arena.Step(0.7f);
  EXPECT_EQ(starts, 1);
  // The start uses up the press, so the kept attack does not run a second time.
  EXPECT_TRUE(f.hub->actionQueue.empty());
}

TEST(Character_TakeHitTest, LyingKnockedDownSuspendsTheRecovery) {
  kit::Arena arena;
  kit::Fighter f = Target(arena, 0.0f);
  f.unit->TakeHit(MakeHit(AttackType::Normal, false, 2.0f));
  ASSERT_GT(f.takeHit->timeToRecovery, 0.0f);
  // Set by hand, so lying down is tested apart from the knock-down event.
  f.unit->isKnockdown = true;
  arena.Frames(1);
  // A plain countdown would still show about 1.98 s after one frame; lying down clears it at once.
  EXPECT_FLOAT_EQ(f.takeHit->timeToRecovery, 0.0f);
}

// How bodies land, die and get up.

Hit KnockDownHit() {
  // At intensity 3 a knock-down brings no stagger recovery, so getting up depends on landing
  // alone. The damage of 1 keeps the fighter alive, and callers add a force if the body is to be
  // thrown.
  Hit h;
  h.amount = 1.0f;
  h.hitType = AttackType::Normal;
  h.isKnockdownHit = true;
  h.staggerGive = 3.0f;
  h.intensity = 3.0f;
  return h;
}

// A dead boss, the player's own fighter included, keeps its feet on and lies on the
// floor until it is removed, while a dead mob drops out of the level.
TEST(ShippedHitReactionTest, ADeadBossLiesOnTheFloorUntilItIsRemoved) {
  struct Case {
    const char* path;
    bool player;
  };
  // Covers both leads as the player and one as an enemy, since the rule goes by the unit type and
  // not by who controls it.
  for (Case c : {Case{kit::kDarerodIro, true}, Case{kit::kReravarPrime, true}, Case{kit::kReravarPrimeBoss, false}}) {
    SCOPED_TRACE(c.path);
    kit::Arena arena;
    arena.Floor(-60, 60);
    kit::Fighter f = arena.Spawn(c.path, 0.0f, {.player = c.player});
    ASSERT_TRUE(f);
    arena.Step(0.5f);
    ASSERT_EQ(f.unit->type, UnitType::bos);
    f.unit->Die({4.0f, 6.0f});
    // Stops just short of the removal, the last moment at which the body can still be examined.
    arena.Step(Character_TakeHit::kRemoveDelay - 0.05f);
    // Checked first, because the lines below read a body that must still exist.
    ASSERT_FALSE(f.go->isDestroying());
    EXPECT_NEAR(f.position().y, 0.0f, 0.05f) << "3 s after death";
    EXPECT_TRUE(f.hub->groundCollider->enabled());
    // The feet alone hold the body on the floor; the main collider is off.
    EXPECT_FALSE(f.hub->mainCollider->enabled());
  }
}

TEST(ShippedHitReactionTest, ADeadMobFallsOutOfTheLevel) {
  kit::Arena arena;
  arena.Floor(-60, 60);
  kit::Fighter f = arena.Spawn(kit::kGrunt, 0.0f);
  arena.Step(0.5f);
  f.takeHit->isNotRollingInDeath = true;  // no spin: it simply drops
  f.unit->Die({});
  arena.Step(1.0f);
  EXPECT_FALSE(f.hub->groundCollider->enabled());
  EXPECT_FALSE(f.hub->mainCollider->enabled());
  // With the feet, body and unit colliders all off, nothing is left to rest on the floor.
  EXPECT_FALSE(f.hub->unitCollider->enabled());
  EXPECT_FLOAT_EQ(f.rb->gravityScale(), 1.0f);
  EXPECT_LT(f.position().y, -1.0f) << "through the floor";
}

// The death spin is a short tumble near where the mob fell, whatever the killing blow.
TEST(ShippedHitReactionTest, ADeadMobTumblesAFewMetresUpAndStaysNearby) {
  // No blow, an ordinary one and a huge one: the limits below are the same for all three, so the
  // toss may not grow with the blow.
  for (engine::Vec2 blow : {engine::Vec2{0.0f, 0.0f}, engine::Vec2{4.0f, 6.0f}, engine::Vec2{40.0f, 30.0f}}) {
    SCOPED_TRACE(blow.x);
    kit::Arena arena;
    arena.Floor(-60, 60);
    kit::Fighter f = arena.Spawn(kit::kGrunt, 0.0f);
    arena.Step(0.5f);
    engine::Vec2 start = f.position();
    f.rb->SetVelocity(blow);  // the killing blow's push already landed
    f.unit->Die(blow);
    float top = start.y, far = 0.0f, turned = 0.0f, last = f.go->transform().rotation();
    for (int i = 0; i < 90; ++i) {
      arena.Frames(1);
      top = std::max(top, f.position().y);
      far = std::max(far, std::fabs(f.position().x - start.x));
      float r = f.go->transform().rotation();
      // The remainder brings each step into -180 to 180, so passing from 350 to 10 degrees counts
      // as 20 and not 340. Adding absolute values counts the turning in either direction.
      turned += std::fabs(std::remainder(r - last, 360.0f));
      last = r;
    }
    EXPECT_GT(top - start.y, 1.0f) << "it is tossed up";
    EXPECT_LT(top - start.y, 4.0f) << "not flung out of sight";
    // At an unchecked 40 m/s the body would be 60 m away after these 1.5 s.
    EXPECT_LT(far, 12.0f);
    EXPECT_GT(turned, 180.0f) << "it spins";
  }
}

TEST(ShippedHitReactionTest, AKilledFighterLeavesTheRegistryAndIsRemovedThreeSecondsLater) {
  kit::Arena arena;
  arena.Floor(-60, 60);
  kit::Fighter f = arena.Spawn(kit::kGrunt, 0.0f, {.side = Faction::enemy, .type = UnitType::mob});
  CharacterCounter* counter = CharacterCounter::instance;
  ASSERT_NE(counter, nullptr);
  arena.Step(0.1f);
  ASSERT_EQ(counter->enemyMob.size(), 1u);
  // The Ref can be asked later whether the object still exists; the plain pointer in f cannot once
  // the body is removed.
  engine::Ref<engine::GameObject> body(f.go);
  int dies = 0;
  f.takeHit->OnDie.Connect([&](engine::GameObject*) { ++dies; }).Release();
  Hit kill;
  // One more than full health, so this single hit is enough.
  kill.amount = f.unit->maxHealth + 1.0f;
  f.unit->TakeHit(kill);
  EXPECT_FALSE(f.unit->isAlive);
  EXPECT_EQ(dies, 1);
  // Death takes the fighter off the list and counts the kill inside the call itself, with no frame
  // stepped and the body still in the scene.
  EXPECT_TRUE(counter->enemyMob.empty());
  EXPECT_EQ(counter->enemiesKilled, 1);
  // 2.9 s and then 0.2 s more put the two checks on either side of the 3 s removal.
  arena.Step(2.9f);
  EXPECT_TRUE(body);
  arena.Step(0.2f);
  EXPECT_FALSE(body);
}

TEST(ShippedHitReactionTest, DeathEventOnlyForBodiesThatSpinAndBurstBodiesSwitchOffAtOnce) {
  // The two flags and the burst effect go in; whether OnDie is raised and whether the object stays
  // active are expected out.
  struct Case {
    const char* name;
    bool noRolling, noExplosion, burst;
    bool raisesOnDie, activeAfter;
  };
  // Static because the fighter keeps a pointer to it: it has to outlive each arena below.
  static const engine::Template burstFx("templates/fx/junk.json", nlohmann::json{{"name", "junk"}});
  // Either flag alone silences the event, and the burst row shows that switching the object off
  // does not.
  const Case cases[] = {
      {"spins", false, false, false, true, true},
      {"no spin", true, false, false, false, true},
      {"no burst physics", false, true, false, false, true},
      {"bursts", false, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Arena arena;
    arena.Floor(-20, 20);
    kit::Fighter f = arena.Spawn(kit::kGrunt, 0.0f);
    arena.Frames(2);
    f.takeHit->isNotRollingInDeath = c.noRolling;
    f.takeHit->isNotExplosionPhysics = c.noExplosion;
    if (c.burst) f.takeHit->fxJunkDestroy = &burstFx;
    int dies = 0;
    f.takeHit->OnDie.Connect([&](engine::GameObject*) { ++dies; }).Release();
    f.unit->ReceiveInstantDamage(f.unit->maxHealth + 1.0f, {0.0f, 5.0f});
    EXPECT_EQ(dies, c.raisesOnDie ? 1 : 0);
    EXPECT_EQ(f.go->activeSelf(), c.activeAfter);
    // Depends on the rolling flag alone: in the "no burst physics" row no event is raised, yet the
    // rotation is freed.
    EXPECT_EQ(f.rb->freezeRotation(), c.noRolling) << "the spin frees the rotation";
  }
}

// The body is wider than the ground probe: knocked down with only its edge on the lip of
// a hole it lies still where the probe finds no floor, and must still get up.
TEST(ShippedHitReactionTest, AKnockedDownFighterRestingOnTheLipOfAHoleGetsUp) {
  for (const char* path : {kit::kDarerodIro, kit::kReravarPrime}) {
    SCOPED_TRACE(path);
    kit::Arena arena;
    // The floor ends at x = 0, and everything to the right is the hole.
    arena.Floor(-20, 0);
    kit::Fighter f = arena.Spawn(path, 0.0f);
    // Measured on the spawned fighter, so the perch fits either lead's width.
    const float bodyHalf = f.hub->mainCollider->bounds().size().x * 0.5f;
    // For a body 0.8 m wide the centre goes to 0.38, which leaves its left edge at -0.02, just
    // over the floor.
    f.go->transform().SetPosition({bodyHalf - 0.02f, 0.02f});  // 2 cm of the body on the lip
    arena.Step(0.3f);
    ASSERT_NEAR(f.position().y, 0.0f, 0.05f) << "perched";
    // If the probe did find the floor, this would be an ordinary landing and would prove nothing
    // about the lip.
    ASSERT_FALSE(f.stats->onGround) << "the probe must miss the lip for this case";
    KnockDownHit().ApplyHitUnitBase(f.go);
    arena.Frames(1);
    ASSERT_TRUE(f.unit->isKnockdown);
    // StepUntil gives the time it took and stops at 4 s, so a result below 3 means the fighter did
    // get up.
    const float took = arena.StepUntil([&] { return !f.unit->isKnockdown; }, 4.0f);
    EXPECT_LT(took, 3.0f);
    // Getting up has to bring the unit collider back as well.
    EXPECT_TRUE(f.hub->unitCollider->enabled());
  }
}

TEST(ShippedHitReactionTest, AKnockedDownFighterGetsUpOnlyOnceLanded) {
  kit::Arena arena;
  arena.Floor(-20, 20);
  kit::Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f);
  arena.Step(0.3f);
  Hit h = KnockDownHit();
  h.force = {0.0f, 18.0f};  // blown high: about 0.6 s up
  h.ApplyHitUnitBase(f.go);
  // Looks while the body is still on its way up, since it rises for about 0.6 s.
  arena.Step(0.4f);
  EXPECT_TRUE(f.unit->isKnockdown) << "still in the air";
  EXPECT_GT(f.position().y, 1.0f);
  arena.StepUntil([&] { return !f.unit->isKnockdown; }, 4.0f);
  EXPECT_FALSE(f.unit->isKnockdown);
  // Back on the floor at the moment it gets up, not somewhere on the way down.
  EXPECT_NEAR(f.position().y, 0.0f, 0.05f);
}

// The lead's whole combo on the shipped dummy and on a mob: each is pushed, staggered,
// and comes to rest near where it stood instead of sliding off down the street.
TEST(ShippedHitReactionTest, AComboPushesItsTargetAShortWayAndItStops) {
  for (const char* path : {kit::kDummy, kit::kGrunt}) {
    SCOPED_TRACE(path);
    kit::Arena arena;
    arena.Floor(-30, 30);
    kit::Fighter hero = arena.Spawn(kit::kDarerodIro, 0.0f, {.player = true});
    // Within reach on the hero's right, turned towards him.
    kit::Fighter target = arena.Spawn(path, 1.2f, {.facing = -1.0f});
    arena.Step(0.3f);
    const float startX = target.position().x;
    int hits = 0;
    bool staggered = false;
    target.unit->OnTakeHit.Connect([&](const Hit*, engine::GameObject*) { ++hits; }).Release();
    target.takeHit->OnHit.Connect([&](const Hit&) { staggered = true; }).Release();
    for (int i = 0; i < 120 && hits < 3; ++i) {
      // Presses again as soon as the last press is used up, so the combo runs on without the test
      // knowing the length of its clips.
      if (hero.hub->actionQueue.empty()) hero.hub->actionQueue = CharacterMainController::kNormalAttack;
      arena.Frames(1);
    }
    // The loop also ends after 120 frames, or 2 s, so a combo that missed is caught here.
    ASSERT_EQ(hits, 3);
    EXPECT_TRUE(staggered);
    // Time for the throw, the slide and getting up to finish before the target is judged.
    arena.Step(2.5f);
    EXPECT_LT(std::fabs(target.position().x - startX), 5.0f) << "the finisher throws a mob a few metres, no more";
    EXPECT_EQ(target.velocity().x, 0.0f) << "at rest";
    EXPECT_FALSE(target.unit->isKnockdown) << "got up after the finisher";
    EXPECT_FALSE(target.unit->isHitted) << "recovered";
  }
}

}  // namespace
}  // namespace game
