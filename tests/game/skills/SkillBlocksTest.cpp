// The skill building blocks, each once on a shipped fighter (the block handed that
// fighter's skill component), and a table of the shipped kinds whose classes compose it.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/UnitStatusEffect.h"
#include "tests/game/skills/ArenaDummies.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

class SkillBlocksTest : public ::testing::Test {
 protected:
  static constexpr float kDummyHealth = testing::ArenaDummies::kDummyHealth;

  void SetUp() override { arena.Floor(-40, 40); }

  kit::Fighter Lead(float facing = 1.0f, float y = 0.02f) {
    kit::Fighter lead = arena.Spawn(kit::kDarerodIro, 0.0f, {.facing = facing, .player = true, .y = y});
    arena.Frames(2);
    return lead;
  }
  UnitBase* Dummy(engine::Vec2 at, Faction side = Faction::enemy) { return dummies.Dummy(at, side); }
  const Hit& Watch(UnitBase* unit) { return dummies.Watch(unit); }

  kit::Arena arena;
  testing::ArenaDummies dummies{arena};
};

TEST_F(SkillBlocksTest, HoverStopsTheBodyInTheAirAndTheUltimateGivesItsWeightBack) {
  kit::Fighter f = Lead(1.0f, 3.0f);
  f.rb->SetVelocity({4, 6});
  blocks::Hover(*f.skills);
  EXPECT_EQ(f.rb->gravityScale(), 0.0f);
  EXPECT_EQ(f.velocity(), engine::Vec2(0, 0));
  const float y = f.position().y;
  arena.Step(0.3f);
  EXPECT_NEAR(f.position().y, y, 0.01f) << "stays where it started";
  f.rb->SetVelocity({4, 6});
  blocks::HoverUltimate(*f.skills);
  EXPECT_EQ(f.rb->gravityScale(), 1.0f);
  EXPECT_EQ(f.velocity(), engine::Vec2(0, 0));
}

TEST_F(SkillBlocksTest, PlainStepReachesOneNewUnitPerCall) {
  kit::Fighter f = Lead();
  std::vector<UnitBase*> units{Dummy({1.0f, 1}), Dummy({1.6f, 1}), Dummy({2.2f, 1})};
  AnimationSkill& s = *f.skills;
  s.enemiesHit.clear();
  s.AnimationSkill::HitSkillA();  // the base step builds the use hit and deals nothing
  for (int call = 0; call < 2; ++call)
    blocks::PlainStep(s, SkillDirection::forward, s.skillAPoint.Get(), s.useHitSkillA);
  int hit = 0;
  for (UnitBase* u : units) hit += u->currentHealth < kDummyHealth;
  EXPECT_EQ(hit, 2);
  EXPECT_EQ(s.enemiesHit.size(), 2u);
}

struct KnockCase {
  const char* name;
  bool knock;
  float facing;
  blocks::KnockHit scale;
  engine::Vec2 force;   // in template force units
  float damage;         // of the use hit's built amount
};

TEST_F(SkillBlocksTest, KnockHitStepScalesThePushAndKnocksDownOnlyOnAKnockHit) {
  const KnockCase cases[] = {
      {"normal, right", false, 1.0f, {}, {1, 1}, 1.0f},
      {"normal, left", false, -1.0f, {}, {-1, 1}, 1.0f},
      {"knock, doubled", true, 1.0f, {}, {2, 2}, 1.0f},
      {"knock, left", true, -1.0f, {}, {-2, 2}, 1.0f},
      {"knock, x3 (amazon)", true, 1.0f, {{3, 3}, 1.0f}, {3, 3}, 1.0f},
      {"knock, heavier (superhero)", true, 1.0f, {{2, 2}, 1.5f}, {2, 2}, 1.5f},
  };
  for (const KnockCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Fighter f = Lead(c.facing);
    UnitBase* u = Dummy({1.5f * c.facing, 1});
    const Hit& got = Watch(u);
    AnimationSkill& s = *f.skills;
    s.isKnockHit = c.knock;
    s.enemiesHit.clear();
    s.AnimationSkill::HitSkillA();
    const float amount = s.useHitSkillA.amount;
    blocks::KnockHitStep(s, s.skillAPoint.Get(), s.useHitSkillA, s.hitSkillA, c.scale);
    ASSERT_EQ(s.enemiesHit.size(), 1u);
    EXPECT_EQ(got.isKnockdownHit, c.knock);
    EXPECT_FLOAT_EQ(got.force.x, c.force.x * std::fabs(s.hitSkillA.force.x));
    EXPECT_FLOAT_EQ(got.force.y, c.force.y * s.hitSkillA.force.y);
    EXPECT_FLOAT_EQ(got.amount, amount * c.damage);
    arena.scene().Destroy(f.go);
    arena.scene().Destroy(&u->gameObject());
    arena.Frames(1);
  }
}

struct DashCase {
  const char* name;
  float facing;
  bool facingRightFlag;  // Stats.isFacingRight, read by byFacingFlag dashes
  blocks::DashStep dash;
  float expectedVelocity;  // m/s, after a second of dashing
};

TEST_F(SkillBlocksTest, DashStepPushesAlongItsSignAndClampsTheSpeed) {
  const DashCase cases[] = {
      {"forward x frame time", 1.0f, true, {10000.0f, true, false, 8.0f}, 8.0f},
      {"forward, facing left", -1.0f, false, {10000.0f, true, false, 8.0f}, -8.0f},
      {"backward constant", 1.0f, true, {-50.0f, false, false, 10.0f}, -10.0f},
      {"by the facing flag", 1.0f, false, {70.0f, false, true, 20.0f}, -20.0f},
  };
  for (const DashCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Fighter f = Lead(c.facing);
    f.stats->isFacingRight = c.facingRightFlag;
    blocks::Hover(*f.skills);  // no floor friction in the way
    for (int i = 0; i < 60; ++i) {
      c.dash.Move(*f.skills);
      arena.Frames(1);
      f.stats->isFacingRight = c.facingRightFlag;
    }
    c.dash.Move(*f.skills);
    EXPECT_FLOAT_EQ(f.velocity().x, c.expectedVelocity) << "clamped once the force has built it up";
    arena.scene().Destroy(f.go);
    arena.Frames(1);
  }
}

TEST_F(SkillBlocksTest, BlinkLeavesWithoutACollidersAndStopsWithIt) {
  for (float facing : {1.0f, -1.0f})
    for (float x : {9.0f, -9.0f}) {
      SCOPED_TRACE(::testing::Message() << "facing " << facing << ", blink x " << x);
      kit::Fighter f = Lead(facing);
      engine::Collider2D* collider = f.hub->unitCollider.Get();
      ASSERT_NE(collider, nullptr);
      EXPECT_TRUE(blocks::Blink(*f.skills, "MoveStartOverride", {x, 3}));
      EXPECT_FALSE(collider->enabled());
      arena.Frames(1);
      EXPECT_GT(f.velocity().x * facing * x, 0.0f) << "x along facing x blink x";
      EXPECT_TRUE(blocks::Blink(*f.skills, "MoveFinishOverride", {x, 3}));
      EXPECT_TRUE(collider->enabled());
      EXPECT_EQ(f.velocity(), engine::Vec2(0, 0));
      EXPECT_FALSE(blocks::Blink(*f.skills, "MoveStart", {x, 3})) << "other actions are not its";
      arena.scene().Destroy(f.go);
      arena.Frames(1);
    }
}

TEST_F(SkillBlocksTest, BracePlantsTheFighterUntilItEndsAndOnlyThen) {
  kit::Fighter f = Lead();
  const float mass = f.rb->mass();
  blocks::Brace brace;
  EXPECT_FALSE(brace.End(*f.skills, 1.0f)) << "no brace running: nothing to restore";
  EXPECT_FLOAT_EQ(f.rb->mass(), mass);

  brace.Start(*f.skills);
  EXPECT_FLOAT_EQ(f.rb->mass(), blocks::Brace::kBracedMass);
  EXPECT_FLOAT_EQ(f.takeHit->staggerResistance, blocks::Brace::kBracedStaggerResistance);
  EXPECT_FALSE(f.unit->isFullInvulnerable) << "a brace takes hits";
  EXPECT_TRUE(f.stats->isUsingSkill);
  brace.Start(*f.skills);  // pressed again while braced: the saved mass stays the real one
  EXPECT_TRUE(brace.Interrupt(*f.skills, 1.5f));
  EXPECT_FLOAT_EQ(f.rb->mass(), mass);
  EXPECT_FLOAT_EQ(f.takeHit->staggerResistance, 1.5f);
  EXPECT_FALSE(f.stats->isUsingSkill) << "an interrupted brace leaves no skill running";
  EXPECT_FALSE(brace.Interrupt(*f.skills, 1.5f));
}

TEST_F(SkillBlocksTest, GroundSnapAllowsTheUltimateOverGroundAndBringsAnAirborneCasterDown) {
  kit::Fighter f = Lead(1.0f, 6.0f);
  blocks::Hover(*f.skills);
  blocks::GroundSnap snap;
  f.skill->cdSkillUReady = false;
  snap.Update(*f.skills);
  EXPECT_FALSE(f.skill->requirementSkillUReady) << "energy not full";
  f.skill->cdSkillUReady = true;
  snap.Update(*f.skills);
  EXPECT_TRUE(f.skill->requirementSkillUReady);
  ASSERT_TRUE(snap.hasGround);
  EXPECT_NEAR(snap.groundPoint.y, 0.0f, 0.01f);
  snap.OnGround(*f.skills);
  EXPECT_NEAR(f.position().y, 1.0f, 0.01f) << "one unit above the ground found";

  f.go->transform().SetPosition({60, 6});  // beyond the floor's end: nothing below
  f.rb->SetPosition({60, 6});
  arena.Frames(1);
  snap.Update(*f.skills);
  EXPECT_FALSE(f.skill->requirementSkillUReady);
  snap.OnGround(*f.skills);
  EXPECT_NEAR(f.position().y, 6.0f, 0.01f) << "no ground found: stays";
}

TEST_F(SkillBlocksTest, AllyBuffPulseBuffsEachAllyInTheBoxOnceAndSkipsWhatItIsTold) {
  kit::Fighter f = Lead();
  UnitBase* ally = Dummy({1.0f, 1}, Faction::player);
  UnitBase* tower = Dummy({-1.0f, 1}, Faction::player);
  tower->type = UnitType::building;
  UnitBase* foe = Dummy({1.5f, 1}, Faction::enemy);
  UnitBase* far = Dummy({9.0f, 1}, Faction::player);
  std::vector<engine::Ref<engine::GameObject>> buffed{engine::Ref<engine::GameObject>(&far->gameObject())};
  const GiveStatus status{"DamageReduce", 0.5f, 10.0f};
  blocks::AllyBuffPulse(*f.skills, blocks::OwnSideLayer(*f.skills), f.skills->skillDPoint.Get(), status, buffed, blocks::IsBuilding);
  EXPECT_EQ(buffed.size(), 2u) << "the ally and the caster; the list was cleared first";
  for (UnitBase* u : {ally, f.unit}) {
    ASSERT_EQ(u->statusEffect.size(), 1u);
    EXPECT_EQ(u->statusEffect[0].statusName, "DamageReduce");
  }
  for (UnitBase* u : {tower, foe, far}) EXPECT_TRUE(u->statusEffect.empty());
}

TEST_F(SkillBlocksTest, GroundRequirementHoldsSkillAUntilTheFighterStands) {
  kit::Fighter f = Lead(1.0f, 4.0f);
  f.skill->cdSkillAReady = true;
  arena.Frames(1);
  blocks::GroundRequirement(*f.skills);
  EXPECT_FALSE(f.skill->requirementSkillAReady) << "in the air";
  arena.StepUntil([&] { return f.stats->onGround; }, 3.0f);
  f.skill->cdSkillAReady = true;
  blocks::GroundRequirement(*f.skills);
  EXPECT_TRUE(f.skill->requirementSkillAReady);
  f.skill->cdSkillAReady = false;
  blocks::GroundRequirement(*f.skills);
  EXPECT_FALSE(f.skill->requirementSkillAReady);
}

}  // namespace
}  // namespace game
