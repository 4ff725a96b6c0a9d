// The animation bridge on the shipped lead, with its own controller and clips.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/units/Hit.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

using kit::Fighter;

TEST(AnimationTakeEventIntensity, IsCorrectedForTheVictimsFacing) {
  struct Case {
    float intensity, facing, expected;
  };
  // An intensity of 1 gives the facing reversed, and 3 gives three times that. The other values in
  // the table, 2 included, give the facing itself, so -3 on a right-facing fighter becomes 1, not
  // 3.
  const Case cases[] = {
      {1, 1, -1}, {1, -1, 1}, {3, 1, -3}, {3, -1, 3},  // heavy hit from a right-facing attacker on a left-facing fighter: 3
      {-3, 1, 1}, {-3, -1, -1}, {-1, 1, 1}, {2, -1, -1}, {0, 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AnimationTakeEvent::FacingCorrectedIntensity(c.intensity, c.facing), c.expected)
        << "intensity " << c.intensity << " facing " << c.facing;
}

class BridgeTest : public ::testing::Test {
 protected:
  // Spawns the lead and fills in bridge and events, which stay null until this is called. The
  // floor is built once even if a test asks for several fighters.
  Fighter Animated(float feetY = 0.02f) {
    if (!floorBuilt_) arena.Floor(-40, 40);
    floorBuilt_ = true;
    Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f, {.player = true, .y = feetY});
    bridge = f.anim->gameObject().GetComponent<AnimationTakeEvent>();
    events = f.anim->gameObject().GetComponent<AnimationEvent>();
    return f;
  }
  kit::Arena arena;
  // Initialised from arena, so it has to stay declared after it.
  engine::Scene* scene = &arena.scene();
  AnimationTakeEvent* bridge = nullptr;
  AnimationEvent* events = nullptr;
  bool floorBuilt_ = false;
};

// Stands in for the fighter's own effect objects.
class RecordingSelfEffects : public engine::Component, public FighterSelfEffects {
 public:
  // The stars start lit so that the first case, with no stun, passes only if the bridge really
  // switches them off.
  bool stars = true, reduceGlow = false, increaseGlow = false;
  void StunActivate(bool) override { stars = true; }
  void StunDeActivate() override { stars = false; }
  void BuffReduceDamageActive(bool on) override { reduceGlow = on; }
  void BuffDamageIncrease(bool on) override { increaseGlow = on; }
};

TEST_F(BridgeTest, StunAndHurtAreShownApart) {
  struct Case {
    bool stunned, hitted;
  };
  Fighter f = Animated();
  auto* fx = f.go->AddComponent<RecordingSelfEffects>();
  bridge->stunFx = fx;
  scene->StepFrames(1);
  // The four combinations of stun and hurt run on one fighter, so the flags must also fall again:
  // the third case clears the stun left by the second.
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    f.unit->isStatusStun = c.stunned;
    f.takeHit->timeToRecovery = c.hitted ? 1.0f : 0.0f;  // the hit reaction keeps isHitted
    scene->StepFrames(1);
    EXPECT_EQ(f.anim->GetBool("IsStunned"), c.stunned) << c.stunned << c.hitted;
    EXPECT_EQ(f.anim->GetBool("IsHurt"), c.hitted) << "hurt follows the hit recovery, not the stun";
    EXPECT_EQ(fx->stars, c.stunned);
  }
  // Only the damage increase is set, so one glow must light while the other stays dark.
  f.unit->isStatusDamageIncrease = 0.5f;
  scene->StepFrames(1);
  EXPECT_TRUE(fx->increaseGlow);
  EXPECT_FALSE(fx->reduceGlow);
}

TEST_F(BridgeTest, StatePushedEveryFrame) {
  Fighter f = Animated();
  scene->StepSeconds(0.3f);
  f.hub->JoyStickIndex(1);
  arena.Hold(f, 1.0f);
  scene->StepSeconds(0.3f);
  EXPECT_TRUE(f.anim->GetBool("OnGround"));
  EXPECT_TRUE(f.anim->GetBool("IsMove"));
  EXPECT_EQ(f.anim->GetInteger("JoyStickIndex"), 1);
  EXPECT_NEAR(f.anim->GetFloat("xSpeed"), std::fabs(f.velocity().x), 1e-4f);
  EXPECT_GT(f.anim->GetFloat("xSpeed"), 1.0f);

  // In the air the pace is signed against the facing: drifting backwards reads negative.
  arena.Hold(f, 0.0f);
  f.go->transform().SetPosition({0, 10});
  f.rb->SetVelocity({2.0f, 0.0f});
  // Moving right at 2 while facing left makes the signed pace negative; on the ground, above, the
  // same parameter was the plain speed. Three frames of falling from rest are enough to make
  // ySpeed negative too.
  f.move->ForceFacingEnemy(-1.0f);
  scene->StepFrames(3);
  EXPECT_FALSE(f.anim->GetBool("OnGround"));
  EXPECT_LT(f.anim->GetFloat("xSpeed"), 0.0f);
  EXPECT_LT(f.anim->GetFloat("ySpeed"), 0.0f);
}

TEST_F(BridgeTest, AKnockedDownFighterWakesUpOnlyAfterLanding) {
  Fighter f = Animated();
  scene->StepSeconds(0.3f);
  f.go->transform().SetPosition({0, 8});  // blown into the air
  f.rb->SetVelocity({0, 0});
  // The handler is called directly with an empty hit, so no knock-back disturbs the fall.
  bridge->Hit_OnKnockdown(Hit{});
  EXPECT_TRUE(f.unit->isKnockdown);
  // In 0.2 s the fighter cannot have fallen 8 units, so the checks that follow see it still in the
  // air.
  scene->StepSeconds(0.2f);
  EXPECT_TRUE(bridge->isKnockedDown);
  EXPECT_TRUE(f.anim->GetBool("IsKnockedDown"));
  EXPECT_TRUE(f.anim->GetBool("IsHurt"));
  EXPECT_FALSE(f.anim->GetBool("WakeUp"));
  // Two flags end at different times: the bridge's isKnockedDown is cleared by the landing, while
  // the unit's isKnockdown lasts until the wake-up clip reports its end.
  scene->StepSeconds(1.0f);
  EXPECT_TRUE(f.stats->onGround);
  EXPECT_FALSE(f.anim->GetBool("IsKnockedDown"));
  EXPECT_FALSE(bridge->isKnockedDown);
  scene->StepSeconds(1.5f);
  EXPECT_FALSE(f.unit->isKnockdown) << "the wake-up clip ended the knock-down";
}

// Only the wake-up clip ends a knock-down; a jump to another state before its end (a stun
// taken with the blow, a hurt) would leave the fighter unable to move or fight for good.
TEST_F(BridgeTest, AKnockDownWhoseWakeUpIsCutOffStillEnds) {
  struct Case {
    const char* name;
    std::function<void(Fighter&)> atKnockdown, atWakeUp;
  };
  const Case cases[] = {
      {"a stun with the blow", [](Fighter& f) { f.unit->RecieveStun(1.0f); }, [](Fighter&) {}},
      {"a hurt while waking", [](Fighter&) {}, [](Fighter& f) { f.anim->SetTrigger("TakeHit"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fighter f = Animated();
    scene->StepSeconds(0.3f);
    bridge->Hit_OnKnockdown(Hit{});
    c.atKnockdown(f);
    arena.StepUntil([&] { return bridge->isKnockedDown; }, 1.0f);
    arena.StepUntil([&] { return !bridge->isKnockedDown; }, 1.0f);
    scene->StepFrames(2);  // the wake-up given
    c.atWakeUp(f);
    scene->StepSeconds(2.5f);
    EXPECT_NE(f.anim->currentStateName(), "WakeUp");
    EXPECT_FALSE(f.unit->isKnockdown);
    EXPECT_TRUE(f.hub->CekStatusCanUse(SkillType::Move));
    f.unit->isStatusStun = false;
  }
}

TEST_F(BridgeTest, GettingUpGivesHalfASecondOfInvulnerability) {
  Fighter f = Animated();
  f.unit->isKnockdown = true;
  scene->StepFrames(1);
  // Sends the clip's closing event by hand. The checks at 0.4 s and 0.6 s lie on either side of
  // the half second.
  events->Action("KnockdownFinish");
  EXPECT_FALSE(f.unit->isKnockdown);
  EXPECT_TRUE(f.unit->isFullInvulnerable);
  scene->StepSeconds(0.4f);
  EXPECT_TRUE(f.unit->isFullInvulnerable);
  scene->StepSeconds(0.2f);
  EXPECT_FALSE(f.unit->isFullInvulnerable);
}

TEST_F(BridgeTest, AStaggerPlaysTheHitWithItsIntensityAndDirection) {
  Fighter f = Animated();
  // Facing left keeps an intensity of 3 at 3; facing right it would become -3. The direction
  // reaches the animator uncorrected, since correcting -3 here would have given -1.
  f.move->ForceFacingEnemy(-1.0f);
  Hit hit;
  hit.intensity = 3.0f;
  hit.direction = -3.0f;
  bridge->UnitBase_OnTakeHit(hit);
  EXPECT_EQ(f.anim->GetFloat("HitIntensity"), 3.0f);
  EXPECT_EQ(f.anim->GetFloat("HitDirection"), -3.0f);
  EXPECT_TRUE(f.anim->GetBool("TakeHit"));
}

// The clip events that only move flags, each from a prepared state to the state it must leave.
TEST_F(BridgeTest, ClipEventsSetTheFightersFlags) {
  // The cases share one fighter and run in order, so each before function sets up the state its
  // own check depends on rather than counting on a fresh fighter.
  struct Case {
    const char* name;
    std::function<void(Fighter&)> before;
    std::function<bool(Fighter&)> after;
  };
  const Case cases[] = {
      {"OpenCombo", [](Fighter& f) { f.stats->isAction = true; },
       [](Fighter& f) { return !f.stats->isAction && f.combat->isOpenCombo; }},
      {"ResetCombo",
       [](Fighter& f) {
         f.stats->isAttacking = f.stats->isAction = f.stats->isUsingSkill = true;
         f.stats->atkCounter = 2;
         f.combat->isOpenCombo = true;
         f.hub->actionQueue = CharacterMainController::kNormalAttack;
         // Leaves an attack trigger pending. Unless the reset clears it along with the queue, the
         // animator would start another attack after the combo had ended.
         f.anim->SetTrigger("Attack");
       },
       [](Fighter& f) {
         return !f.stats->isAttacking && !f.stats->isAction && !f.stats->isUsingSkill && f.stats->atkCounter == 0 &&
                !f.combat->isOpenCombo && f.hub->actionQueue.empty() && !f.anim->GetBool("Attack") &&
                f.rb->gravityScale() == 1.0f;
       }},
      {"PreJumpWall", [](Fighter&) {}, [](Fighter& f) { return f.hub->isJumpWall && f.rb->gravityScale() == 0.0f; }},
      {"StickOnWall", [](Fighter& f) { f.stats->isStickOnWall = false; }, [](Fighter& f) { return f.stats->isStickOnWall; }},
      {"JumpDone",
       [](Fighter& f) {
         f.stats->isJumping = true;
         f.move->flagJumpWall = true;
         f.anim->SetTrigger("Jump");
       },
       [](Fighter& f) { return !f.stats->isJumping && !f.move->flagJumpWall && !f.anim->GetBool("Jump"); }},
      {"Unknown name", [](Fighter& f) { f.stats->isAction = true; }, [](Fighter& f) { return f.stats->isAction; }},
  };
  Fighter f = Animated();
  scene->StepFrames(2);
  for (const Case& c : cases) {
    c.before(f);
    events->Action(c.name);
    EXPECT_TRUE(c.after(f)) << c.name;
  }
}

TEST_F(BridgeTest, AWallJumpPushesAwayFromTheWall) {
  Fighter f = Animated(6.0f);
  scene->StepFrames(1);
  // The first event holds the fighter on the wall by setting isJumpWall and taking gravity away;
  // the second must undo both, or the fighter would float on after the jump.
  events->Action("PreJumpWall");
  // Clearing the velocity means that what is measured afterwards comes from the jump alone: away
  // from the wall in x and jumpForce in y.
  f.rb->SetVelocity({0, 0});
  events->Action("JumpWall");  // facing right, into the wall
  EXPECT_FALSE(f.hub->isJumpWall);
  EXPECT_EQ(f.rb->gravityScale(), 1.0f);
  EXPECT_LT(f.velocity().x, 0.0f);
  EXPECT_NEAR(f.velocity().y, f.move->jumpForce, 1e-3f);
}

}  // namespace
}  // namespace game
