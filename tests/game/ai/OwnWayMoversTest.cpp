// The kinds that move their own way, on their shipped templates: the crawler's ground
// chase and its weapon aim, the flyers' chases, the wall spider's cling, wander and fall,
// the parasite's gun and the gremlin's dash.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "game/ai/AI_State_Chase_CrawlerOnGround.h"
#include "game/ai/AI_State_Chase_CrawlerOnWall.h"
#include "game/ai/AI_State_Chase_FlyingUnit.h"
#include "game/ai/AI_State_Combat_Crawler.h"
#include "game/ai/AI_State_Idle_CrawlerOnWall.h"
#include "game/ai/ClimbableWall.h"
#include "game/ai/Gremlin_AnimationEvent.h"
#include "game/ai/SkillChecker_AttachToWall.h"
#include "game/ai/SkillChecker_GoToWall.h"
#include "game/ai/SpiderCrawler_Mode.h"
#include "game/battle/BattleState.h"
#include "game/dev/SkirmishScene.h"
#include "game/skills/AI_Parasite.h"
#include "game/skills/Bullet.h"
#include "game/skills/Combat_Parasite.h"
#include "tests/game/skills/ArenaDummies.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

constexpr const char* kCrawler = "templates/fighters/SpiderCrawler.json";
constexpr const char* kWallSpider = "templates/fighters/WallSpider.json";
constexpr const char* kMehca = "templates/fighters/MehcaTron.json";
constexpr const char* kJetpack = "templates/fighters/MercJetpack.json";
constexpr const char* kMutant = "templates/fighters/Mutant.json";
constexpr const char* kGremlin = "templates/fighters/MutantGremlin.json";

template <class T>
T* InChildren(const kit::Fighter& f) {
  return f.go->GetComponentInChildren<T>(true);
}

// Steps frame by frame, running `each` before every frame.
template <class F>
void StepWith(kit::Arena& arena, float seconds, F each) {
  for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
    each();
    arena.scene().Step(1.0f / 60.0f);
  }
}

TEST(SpecialMoversTest, TheCrawlerScuttlesAtItsTargetAndGoesIdleWhenItIsGone) {
  kit::Arena arena;
  arena.Floor(-30, 30);
  kit::Fighter c = arena.Spawn(kCrawler, 0.0f, {.side = Faction::enemy});
  testing::ArenaDummies d{arena};
  UnitBase* foe = d.Dummy({-8.0f, 1.0f}, Faction::player);
  arena.Frames(3);
  auto* brain = c.go->GetComponent<AI_Basic>();
  auto* chase = InChildren<AI_State_Chase_CrawlerOnGround>(c);
  ASSERT_TRUE(brain && chase);
  EXPECT_EQ(brain->chaseStateOverride.Get(), chase);
  brain->target = &foe->gameObject();
  StepWith(arena, 1.0f, [&] { chase->Action(); });
  EXPECT_LT(c.position().x, -1.5f) << "toward the foe on its left";
  EXPECT_LT(c.go->transform().localScale().x, 0.0f) << "facing it";
  arena.scene().Destroy(&foe->gameObject());
  arena.Frames(1);
  brain->currentState = AI_Basic::State::chase;
  chase->Action();
  EXPECT_EQ(brain->currentState, AI_Basic::State::idle);
  EXPECT_FALSE(brain->target);
}

TEST(SpecialMoversTest, TheCrawlerTurnsItsGunTowardItsTargetAndTheShotFliesThere) {
  // Toward the target, whichever way the crawler faces and wherever the target stands.
  const struct {
    float facing;
    engine::Vec2 foe;
  } cases[] = {{1.0f, {6.0f, 0.0f}}, {1.0f, {5.0f, 4.0f}}, {-1.0f, {-5.0f, 3.0f}}, {-1.0f, {-6.0f, 0.0f}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "facing " << k.facing << " foe " << k.foe.x << "," << k.foe.y);
    kit::Arena arena;
    arena.Floor(-30, 30);
    kit::Fighter c = arena.Spawn(kCrawler, 0.0f, {.side = Faction::enemy, .facing = k.facing});
    testing::ArenaDummies d{arena};
    UnitBase* foe = d.Dummy(k.foe, Faction::player);
    arena.Frames(3);
    auto* combat = InChildren<AI_State_Combat_Crawler>(c);
    ASSERT_NE(combat, nullptr);
    c.go->GetComponent<AI_Basic>()->target = &foe->gameObject();
    combat->Action();
    // The gun as drawn: from its muzzle along its barrel.
    engine::Transform* muzzle = c.go->transform().Find("Aim/Muzzle");
    engine::Transform* along = c.go->transform().Find("Aim/Direction");
    ASSERT_TRUE(muzzle && along);
    engine::Vec2 want = foe->transform().position() + engine::Vec2{0.0f, 0.8f} - muzzle->position();
    engine::Vec2 barrel = along->position() - muzzle->position();
    want = want * (1.0f / std::sqrt(want.x * want.x + want.y * want.y));
    barrel = barrel * (1.0f / std::sqrt(barrel.x * barrel.x + barrel.y * barrel.y));
    EXPECT_GT(barrel.x * want.x + barrel.y * want.y, 0.99f);
    c.combat->LaunchBullet(false);
    arena.Step(0.6f);
    EXPECT_GT(testing::ArenaDummies::Damage(foe), 0.0f) << "the shot follows the gun";
  }
}

TEST(SpecialMoversTest, AFlyingUnitDropsThroughItsPlatformForATargetFarBelowAndWalksToOneNearBelow) {
  const struct {
    float below;
    bool drops;
  } cases[] = {{6.0f, true}, {3.0f, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "target " << k.below << " below");
    kit::Arena arena;
    arena.Floor(-30, 30, -10.0f);
    arena.Platform(0.0f, 0.0f, 8.0f);
    kit::Fighter f = arena.SpawnJson({{"template", kMehca}, {"components", {{{"type", "AI_State_Chase_FlyingUnit"}}}}},
                                     0.0f, {.side = Faction::player});
    ASSERT_TRUE(f);
    testing::ArenaDummies d{arena};
    UnitBase* foe = d.Dummy({6.0f, -k.below + 1.0f}, Faction::enemy);
    arena.Frames(10);
    auto* brain = f.go->GetComponent<AI_Basic>();
    auto* flying = f.go->GetComponent<AI_State_Chase_FlyingUnit>();
    ASSERT_TRUE(brain && flying);
    ASSERT_TRUE(f.stats->onGround);
    brain->target = &foe->gameObject();
    const float y0 = f.position().y;
    StepWith(arena, 0.4f, [&] { flying->Action(); });
    if (k.drops) {
      EXPECT_LT(f.position().y, y0 - 0.5f) << "through the platform";
    } else {
      EXPECT_NEAR(f.position().y, y0, 0.2f) << "still on the platform";
      EXPECT_GT(f.position().x, 0.5f) << "walking toward the target";
    }
  }
}

TEST(SpecialMoversTest, TheMehcaTronFliesUpToHoverAboveItsTargetAndComesDownWhenTooHigh) {
  kit::Arena arena;
  arena.Floor(-40, 40);
  kit::Fighter f = arena.Spawn(kMehca, 0.0f, {.side = Faction::player, .brain = true});
  testing::ArenaDummies d{arena};
  UnitBase* foe = d.Dummy({12.0f, 1.0f}, Faction::enemy);
  arena.Frames(2);
  auto* brain = f.go->GetComponent<AI_Basic>();
  ASSERT_NE(brain->chaseStateOverride.Get(), nullptr);
  EXPECT_TRUE(f.stats->canFly);
  brain->target = &foe->gameObject();
  float highest = 0.0f;
  StepWith(arena, 4.0f, [&] {
    brain->currentState = AI_Basic::State::chase;
    brain->target = &foe->gameObject();
    highest = std::max(highest, f.position().y);
  });
  EXPECT_GT(highest, 3.0f) << "it rose into the air";
  EXPECT_GT(f.position().x, 3.0f) << "toward the target";
  // Lifted far above the hover height, it sinks back.
  f.rb->SetVelocity({0.0f, 0.0f});
  f.go->transform().SetPosition({f.position().x, 14.0f});
  StepWith(arena, 1.5f, [&] {
    brain->currentState = AI_Basic::State::chase;
    brain->target = &foe->gameObject();
  });
  EXPECT_LT(f.position().y, 13.0f);
}

TEST(SpecialMoversTest, TheJetpackFliesAboveAFarTargetAndComesDownBesideIt) {
  kit::Arena arena;
  arena.Floor(-40, 40);
  kit::Fighter f = arena.Spawn(kJetpack, 0.0f, {.side = Faction::player, .brain = true});
  testing::ArenaDummies d{arena};
  UnitBase* foe = d.Dummy({16.0f, 1.0f}, Faction::enemy);
  arena.Frames(2);
  auto* brain = f.go->GetComponent<AI_Basic>();
  auto* flying = dynamic_cast<AI_State_Chase_FlyingUnit*>(brain->chaseStateOverride.Get());
  ASSERT_NE(flying, nullptr);
  ASSERT_GT(flying->hoverHeight, 0.0f);
  f.skill->isSkillDOn = false;  // its dive would end the chase early
  float highestFar = 0.0f;
  bool landedNear = false;
  StepWith(arena, 8.0f, [&] {
    brain->currentState = AI_Basic::State::chase;
    brain->target = &foe->gameObject();
    const float across = std::fabs(foe->transform().position().x - f.position().x);
    if (across > flying->landWithin + 1.0f) highestFar = std::max(highestFar, f.position().y);
    else landedNear = landedNear || f.stats->onGround;
  });
  EXPECT_GT(highestFar, flying->hoverHeight * 0.6f) << "it flew its chase";
  EXPECT_TRUE(landedNear) << "and came down to fight";
}

// A wall spider with its brain on, in an arena of its own.
struct SpiderArena {
  explicit SpiderArena(bool skirmishStreet) {
    if (skirmishStreet) BuildSkirmishStreet(arena.scene(), SkirmishStreetLayout{});
    else arena.Floor(-60, 60);
  }
  kit::Fighter Spider(float x, Faction side) {
    s = arena.Spawn(kWallSpider, x, {.side = side, .facing = side == Faction::player ? 1.0f : -1.0f, .brain = true});
    mode = s.go->GetComponent<SpiderCrawler_Mode>();
    go = InChildren<SkillChecker_GoToWall>(s);
    return s;
  }
  UnitBase* Foe(float x) {
    return dummies.Dummy({x, 1.0f}, s.unit->unitFaction == Faction::player ? Faction::enemy : Faction::player);
  }
  kit::Arena arena;
  testing::ArenaDummies dummies{arena};
  kit::Fighter s;
  SpiderCrawler_Mode* mode = nullptr;
  SkillChecker_GoToWall* go = nullptr;
};

TEST(SpecialMoversTest, InSkirmishEachSideGoesToTheWallWhoseFaceLooksAtItsFoeAndClingsThere) {
  // The shipped street's climbing walls stand at x = -12 and 19.5, 0.6 wide.
  const struct {
    Faction side;
    float x, foeX, face, wallSide;
  } cases[] = {
      {Faction::player, -3.0f, 3.0f, -11.7f, -1.0f},  // behind the player's front, its right face
      {Faction::enemy, 8.6f, 5.0f, 19.2f, 1.0f},     // behind the foes' row, its left face
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "spider at " << k.x);
    SpiderArena a{true};
    kit::Fighter s = a.Spider(k.x, k.side);
    a.Foe(k.foeX);
    ASSERT_TRUE(a.mode && a.go);
    a.arena.StepUntil([&] { return a.mode->OnWallMode; }, 8.0f);
    ASSERT_TRUE(a.mode->OnWallMode);
    EXPECT_EQ(a.mode->wallSide(), k.wallSide);
    EXPECT_NEAR(s.position().x, k.face - k.wallSide * 0.45f, 0.35f) << "at the face";
    EXPECT_EQ(s.go->transform().localScale().x > 0.0f, k.wallSide < 0.0f) << "looking at the street its foe is on";
    a.arena.Step(2.0f);
    EXPECT_TRUE(a.mode->OnWallMode);
    EXPECT_GT(s.position().y, -0.1f);
  }
}

TEST(SpecialMoversTest, AWallSpiderWithNoWallToUseFightsOnTheGround) {
  const struct {
    const char* why;
    float wallX;  // NAN: none
    bool climbable;
  } cases[] = {
      {"no wall", NAN, true},
      {"a wall beyond its reach", -30.0f, true},
      {"an unmarked wall", -3.0f, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.why);
    SpiderArena a{false};
    if (!std::isnan(k.wallX)) {
      engine::GameObject* w = a.arena.Block("Wall", {k.wallX, 1.5f}, {0.6f, 3.0f});
      if (k.climbable) w->AddComponent<ClimbableWall>();
    }
    a.Spider(0.0f, Faction::player);
    UnitBase* foe = a.Foe(5.0f);
    a.arena.Step(6.0f);
    EXPECT_FALSE(a.mode->OnWallMode);
    EXPECT_GT(testing::ArenaDummies::Damage(foe), 0.0f) << "it shot its foe from the ground";
  }
}

TEST(SpecialMoversTest, AWallSpiderGivesUpAWallItCannotReachAndFightsOnTheGroundMeanwhile) {
  SpiderArena a{false};
  // On top of a ledge too high to jump.
  a.arena.Block("Ledge", {-5.0f, 1.5f}, {2.0f, 3.0f});
  a.arena.Block("Perch", {-5.0f, 4.0f}, {0.6f, 2.0f})->AddComponent<ClimbableWall>();
  a.Spider(-2.0f, Faction::player);
  UnitBase* foe = a.Foe(3.0f);
  a.arena.Step(2.0f);
  EXPECT_FALSE(a.go->Resting()) << "on its way at first";
  a.arena.StepUntil([&] { return a.go->Resting(); }, a.go->giveUpAfter + 6.0f);
  EXPECT_TRUE(a.go->Resting()) << "it gave up the trip";
  EXPECT_FALSE(a.mode->OnWallMode);
  const float hurt = testing::ArenaDummies::Damage(foe);
  a.arena.Step(4.0f);
  EXPECT_GT(testing::ArenaDummies::Damage(foe), hurt) << "and fights on the ground meanwhile";
}

TEST(SpecialMoversTest, OnTheWallAFoeThatStaysOutOfItsShotMakesTheSpiderLetGoInTime) {
  SpiderArena a{true};
  a.Spider(-9.0f, Faction::player);
  a.Foe(3.5f);  // in sight of the wall at -12, beyond its gun's area
  a.arena.StepUntil([&] { return a.mode->OnWallMode; }, 6.0f);
  ASSERT_TRUE(a.mode->OnWallMode);
  const float held = a.arena.StepUntil([&] { return !a.mode->OnWallMode; }, SpiderCrawler_Mode::kWallPatience + 4.0f);
  EXPECT_FALSE(a.mode->OnWallMode) << "it let go";
  EXPECT_GT(held, 1.0f) << "not at once";
  EXPECT_TRUE(a.go->Resting()) << "and fights on the ground for a while";
}

class WallSpiderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arena.Floor(-30, 30);
    arena.Block("Wall", {-5.0f, 5.0f}, {2.0f, 10.0f})->AddComponent<ClimbableWall>();  // its face at x = -4
    s = arena.Spawn(kWallSpider, -3.3f, {.side = Faction::enemy, .facing = -1.0f, .brain = true});
    arena.Frames(3);
    mode = s.go->GetComponent<SpiderCrawler_Mode>();
    idle = InChildren<AI_State_Idle_CrawlerOnWall>(s);
    brain = s.go->GetComponent<AI_Basic>();
  }
  // Walks into the wall until the attach checker makes it cling.
  bool Cling() {
    arena.Hold(s, -1.0f);
    arena.StepUntil([&] { return mode->OnWallMode; }, 3.0f);
    arena.Hold(s, 0.0f);
    return mode->OnWallMode;
  }
  kit::Arena arena;
  kit::Fighter s;
  SpiderCrawler_Mode* mode = nullptr;
  AI_State_Idle_CrawlerOnWall* idle = nullptr;
  AI_Basic* brain = nullptr;
};

TEST_F(WallSpiderTest, WalkingIntoAWallItClingsWithItsBackToTheWallAndNoGravityOrChase) {
  ASSERT_TRUE(mode && idle && brain);
  ASSERT_TRUE(Cling());
  EXPECT_EQ(mode->wallSide(), -1.0f);
  EXPECT_GT(s.go->transform().localScale().x, 0.0f) << "looking out into the street";
  EXPECT_EQ(s.rb->gravityScale(), 0.0f);
  EXPECT_NE(dynamic_cast<AI_State_Chase_CrawlerOnWall*>(brain->chaseStateOverride.Get()), nullptr);
  EXPECT_FALSE(InChildren<SkillChecker_AttachToWall>(s)->isActive) << "its wall checkers are off";
  arena.Step(1.0f);
  EXPECT_GT(s.position().y, -0.1f) << "it does not slide off";
}

TEST_F(WallSpiderTest, WithOnlyTheLowerProbeOnTheWallItWandersDownThenPausesAndDrawsAgain) {
  ASSERT_TRUE(Cling());
  brain->SetEnabled(false);
  auto toTheTop = [&] {
    // High on the wall's top edge: only the lower probe still meets the wall.
    s.go->transform().SetPosition({s.position().x, 9.5f});
    s.rb->SetVelocity({0.0f, 0.0f});
    arena.Frames(1);
  };
  for (int draw = 0; draw < 4; ++draw) {
    toTheTop();
    ASSERT_FALSE(idle->Probe(idle->upperWallCheck.Get()));
    ASSERT_TRUE(idle->Probe(idle->lowerWallCheck.Get()));
    idle->flagGetDir = false;
    idle->Action();
    EXPECT_EQ(idle->moveIndex, 2) << "always down";
  }
  const float y0 = s.position().y;
  StepWith(arena, 1.0f, [&] { idle->Action(); });
  EXPECT_LT(s.position().y, y0 - 0.5f) << "crawling down the wall";
  EXPECT_NEAR(s.position().x, -3.6f, 0.5f) << "on the wall, not off it";
  arena.StepUntil(
      [&] {
        idle->Action();
        return idle->currentWonderingTime <= 0.0f;
      },
      3.0f);
  EXPECT_TRUE(idle->flagGetDir);
  idle->Action();
  EXPECT_FALSE(idle->flagGetDir) << "the wander ran out: one still step";
  EXPECT_EQ(s.velocity().y, 0.0f);
  idle->Action();
  EXPECT_TRUE(idle->flagGetDir) << "then a new draw";
  EXPECT_NEAR(idle->currentWonderingTime, idle->wonderingTime, 0.05f) << "a full wander ahead";
}

TEST_F(WallSpiderTest, AHitOnTheWallDropsItPushedOnceAwayAndItsCheckersComeBackOnLanding) {
  ASSERT_TRUE(Cling());
  s.go->transform().SetPosition({s.position().x, 4.0f});
  arena.Frames(1);
  Hit hit;
  hit.amount = 1.0f;
  hit.hitType = AttackType::Normal;
  s.unit->TakeHit(hit);
  EXPECT_FALSE(mode->OnWallMode);
  EXPECT_TRUE(mode->isFalling);
  EXPECT_EQ(s.rb->gravityScale(), 1.0f);
  arena.Frames(2);
  EXPECT_GT(s.velocity().x, 1.0f) << "pushed away from the wall on its left";
  const float pushed = s.velocity().x;
  arena.Frames(2);
  EXPECT_LE(s.velocity().x, pushed + 0.01f) << "once";
  arena.StepUntil([&] { return !mode->isFalling; }, 3.0f);
  EXPECT_FALSE(mode->isFalling) << "landed";
  EXPECT_TRUE(InChildren<SkillChecker_AttachToWall>(s)->isActive);
}

TEST_F(WallSpiderTest, OnTheGroundItMakesNoBasicAttackAndAfterItsVolleyItDisengages) {
  arena.Frames(1);
  EXPECT_FLOAT_EQ(s.combat->currentBasicAttackCooldown, s.combat->basicAttackCooldown);
  const float authoredSight = mode->sight->radius;
  const engine::Vec2 authoredCombat = mode->combat->size;
  ASSERT_GT(authoredSight, 0.0f);
  ASSERT_GT(authoredCombat.x, 0.0f);
  ASSERT_TRUE(Cling());
  for (int i = 0; i < mode->maxAtkCount; ++i) s.combat->OnStartAttack();
  EXPECT_EQ(mode->sight->radius, 0.0f);
  EXPECT_EQ(mode->combat->size.x, 0.0f);
  EXPECT_FALSE(brain->target);
  mode->ShrinkDetection(false);
  EXPECT_EQ(mode->sight->radius, mode->defaultDetection.sightRadius);
  EXPECT_EQ(mode->sight->radius, authoredSight) << "the authored sight comes back";
  EXPECT_EQ(mode->combat->size.x, authoredCombat.x);
  EXPECT_EQ(mode->combat->size.y, authoredCombat.y);
  EXPECT_EQ(mode->currentAtkCount, 0);
}

struct ReadyFlags : GameFlags {
  void GameOver(bool) override {}
};

TEST(SpecialMoversTest, TheParasiteShootsAFoeInRangeOnlyOnceTheBattleIsReady) {
  ReadyFlags flags;
  BattleState::game = &flags;
  kit::Arena arena;
  arena.Floor(-30, 30);
  kit::Fighter m = arena.Spawn(kMutant, 0.0f, {.side = Faction::enemy});
  testing::ArenaDummies d{arena};
  UnitBase* foe = d.Dummy({4.0f, 1.0f}, Faction::player);
  auto* eyes = InChildren<AI_Parasite>(m);
  auto* gun = InChildren<Combat_Parasite>(m);
  ASSERT_TRUE(eyes && gun);
  arena.Step(1.0f);
  EXPECT_EQ(eyes->targetInRange.Get(), &foe->gameObject());
  EXPECT_FALSE(gun->isAttacking) << "not before the battle is ready";
  EXPECT_EQ(testing::ArenaDummies::Damage(foe), 0.0f);
  flags.isGameReady = true;
  arena.Step(2.0f);
  EXPECT_GT(testing::ArenaDummies::Damage(foe), 0.0f);
  BattleState::game = nullptr;
}

TEST(SpecialMoversTest, TheGremlinDashesWhileItAttacksAtMostAtItsSpeedUntilAHitStopsIt) {
  kit::Arena arena;
  arena.Floor(-30, 30);
  kit::Fighter g = arena.Spawn(kGremlin, 0.0f, {.side = Faction::enemy});
  arena.Frames(2);
  auto* hook = InChildren<Gremlin_AnimationEvent>(g);
  ASSERT_NE(hook, nullptr);
  hook->maxDuration = 5.0f;
  hook->GremlinAction("MoveStart");
  arena.Step(0.5f);
  EXPECT_GT(g.velocity().x, 1.0f);
  EXPECT_LE(g.velocity().x, hook->maxSpeed + 0.01f);
  Hit hit;
  hit.amount = 1.0f;
  g.unit->TakeHit(hit);
  EXPECT_FALSE(hook->moveWhileAttack);
}

}  // namespace
}  // namespace game
