/*
 * Runs the AI_Basic brain inside a stepped scene and checks which state it picks, whom it targets
 * and what it asks its fighter to do. A test first places the hunter, its brain and usually a
 * prey, mostly through StandOff, whose first argument is the prey's x. It then steps frames and
 * reads the brain's state and flags, the fighter's motion and the hub's action queue. Brain, skill
 * and health fields are also written directly between steps to force a situation, so the order of
 * writes and steps matters. Distances repeat across tests: 1.3 means combat, 6 a chase and 20 out
 * of sight.
 */
#include <cmath>
#include <string>

#include "AiFixture.h"
#include "game/units/Hit.h"

namespace game::testing {
namespace {

using State = AI_Basic::State;

TEST_F(AiTest, StateFollowsWhereTheTargetStands) {
  struct Case {
    const char* what;
    float targetX;
    State expected;
  };
  const Case cases[] = {
      {"out of sight", 20.0f, State::idle},
      {"in sight and chase range", 6.0f, State::chase},
      {"in the combat area", 1.3f, State::combat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene and a reset clock for each case, made before StandOff, keep the previous case's
    // fighters and elapsed time out of this one.
    scene = std::make_unique<engine::Scene>("AI");
    engine::Time::Reset();
    StandOff(c.targetX);
    scene->StepFrames(3);
    EXPECT_EQ(brain.ai->currentState, c.expected);
    if (c.expected != State::idle) EXPECT_EQ(brain.ai->target.Get(), prey.go);
  }
}

TEST_F(AiTest, ChasingWalksToTheTargetThenAttacks) {
  StandOff(6.0f);
  scene->StepSeconds(3.0f);
  EXPECT_GT(hunter.position().x, 3.5f) << "the chase closes the gap";
  EXPECT_EQ(brain.ai->currentState, State::combat);
  EXPECT_EQ(hunter.hub->actionQueue, CharacterMainController::kNormalAttack)
      << "no combat component consumes it here, so the request stays queued";
}

TEST_F(AiTest, ATargetLeavingTheCombatAreaIsChasedAgainAndStaysHunted) {
  StandOff(1.3f);
  scene->StepFrames(3);
  ASSERT_EQ(brain.ai->currentState, State::combat);
  prey.rb->SetPosition({7.0f, 1.0f});
  scene->StepFrames(2);
  EXPECT_EQ(brain.ai->currentState, State::chase) << "out of the combat area, still in the chase circle";
  // Once hunted, a target is followed even past the chase circle: only its death or
  // its removal ends the hunt.
  prey.rb->SetPosition({30.0f, 1.0f});
  // At 30 the prey is farther off than the 20 at which a fresh brain stays idle, so a chase here
  // can only come from remembering the target.
  scene->StepSeconds(1.0f);
  EXPECT_EQ(brain.ai->currentState, State::chase);
  EXPECT_GT(hunter.velocity().x, 1.0f);
}

TEST_F(AiTest, ADeadTargetSendsTheBrainIdleAndIsReplacedByTheNextSearch) {
  StandOff(1.3f);
  // A second living enemy on the other side gives the search someone to find once the prey is
  // dead.
  Fighter second = AddFighter({-5.0f, 0}, {.faction = Faction::player, .type = UnitType::mob});
  scene->StepFrames(3);
  ASSERT_EQ(brain.ai->currentState, State::combat);
  prey.unit->Die({});
  // Idle is checked after exactly one frame, because the search in the next two frames already
  // finds the second fighter.
  scene->StepFrames(1);
  EXPECT_EQ(brain.ai->currentState, State::idle);
  scene->StepFrames(2);
  EXPECT_EQ(brain.ai->target.Get(), second.go) << "the idle search skips the dead and picks the living";
}

TEST_F(AiTest, ATargetDestroyedWithoutDyingIsDropped) {
  StandOff(5.0f);
  scene->StepFrames(5);
  ASSERT_EQ(brain.ai->target.Get(), prey.go);
  scene->Destroy(prey.go);
  scene->StepFrames(2);
  EXPECT_FALSE(brain.ai->target);
  EXPECT_EQ(brain.ai->currentState, State::idle);
  const float x = hunter.position().x;
  scene->StepSeconds(1.0f);
  // The chase in the earlier test runs faster than 1 unit per second, so one second of chasing
  // would exceed this 0.8 tolerance.
  EXPECT_NEAR(hunter.position().x, x, 0.8f) << "nothing is chased once the target is gone";
  EXPECT_FALSE(brain.ai->target);
}

TEST_F(AiTest, AWoundedFighterKeepsFightingForNothingEntersFlee) {
  StandOff(3.0f);
  scene->StepFrames(3);
  ASSERT_EQ(brain.ai->currentState, State::chase);
  hunter.unit->currentHealth = 1.0f;
  // Checked frame by frame, since a brief flee that ended before the last frame would otherwise go
  // unnoticed.
  for (int i = 0; i < 120; ++i) {
    scene->StepFrames(1);
    ASSERT_NE(brain.ai->currentState, State::flee) << "frame " << i;
  }
  EXPECT_EQ(brain.ai->currentState, State::combat) << "walked up to the target and fights it";
}

TEST_F(AiTest, CheckTargetNextToUnitHonoursTheMargin) {
  StandOff(30.0f);
  struct Case {
    float dx, margin;
    int expected;
  };
  // The margin works on one side only: 1 means the target is more than the margin to the right,
  // anything else gives -1. With margin 1, an offset of 0.5 gives -1 and 1.5 gives 1, while -3
  // still gives -1 although it is farther away than the margin.
  const Case cases[] = {{0.5f, 1.0f, -1}, {1.5f, 1.0f, 1}, {0.5f, 0.0f, 1}, {-0.5f, 0.0f, -1}, {-3.0f, 1.0f, -1}};
  for (const Case& c : cases) {
    prey.go->transform().SetPosition(hunter.position() + engine::Vec2{c.dx, 0.0f});
    EXPECT_EQ(brain.ai->CheckTargetNextToUnit(&prey.go->transform(), c.margin), c.expected) << c.dx << " " << c.margin;
  }
}

TEST_F(AiTest, ATargetWellAboveWaitsForAPathWhileOneLittleAboveIsWalkedTo) {
  struct Case {
    float height;
    bool walksAtOnce;
  };
  // Both heights end in the chase state, so only the movement tells them apart; the limit lies
  // somewhere between 3.9 and 4.5.
  for (const Case c : {Case{4.5f, false}, Case{3.9f, true}}) {
    SCOPED_TRACE(c.height);
    scene = std::make_unique<engine::Scene>("AI");
    engine::Time::Reset();
    AddGround({0, -0.5f}, {120, 1});
    // The platform is 1 high and centred half a unit below the prey, so its top is at the prey's
    // height: for 4.5 the centre is at 4.0.
    AddGround({6.0f, c.height - 0.5f}, {4.0f, 1.0f});
    hunter = AddFighter({0, 0}, {.faction = Faction::enemy, .type = UnitType::mob});
    brain = AddBrain(hunter);
    prey = AddFighter({6.0f, c.height}, {.faction = Faction::player, .type = UnitType::bos});
    scene->StepSeconds(0.3f);
    ASSERT_EQ(brain.ai->currentState, State::chase);
    EXPECT_EQ(hunter.position().x > 0.5f, c.walksAtOnce);
    EXPECT_EQ(hunter.velocity().x > 0.5f, c.walksAtOnce);
  }
}

TEST_F(AiTest, NoAgressivenessNoNormalAttacksAndNoSkillTendencyNoSkills) {
  StandOff(1.3f, {.skillA = true, .agressiveness = 0.0f, .skillTendency = 0.0f});
  scene->StepFrames(2);
  // With the cooldown zeroed, an empty queue comes from the zero tendencies and not from a skill
  // still recharging.
  hunter.skill->cdSkillA = 0.0f;
  for (int i = 0; i < 90; ++i) {
    scene->StepFrames(1);
    ASSERT_TRUE(hunter.hub->actionQueue.empty()) << "frame " << i;
  }
  EXPECT_FALSE(brain.ai->CastCombat("Combat"));
  EXPECT_FALSE(brain.ai->CastCombat("SkillA"));
  EXPECT_FALSE(brain.ai->CastCombat("Anything"));
}

TEST_F(AiTest, SkillAAndNormalAttackOfferedTogetherLeaveTheNormalAttackQueued) {
  StandOff(1.3f, {.skillA = true, .agressiveness = 1.0f, .skillTendency = 1.0f});
  hunter.skill->cdSkillA = 0.0f;
  scene->StepFrames(1);
  hunter.skill->cdSkillA = 0.0f;
  hunter.skill->cdSkillAReady = true;
  // Stops at the first frame that offers the normal attack, so the skill flag is read before later
  // frames can change it.
  for (int i = 0; i < 10 && !brain.ai->flagChanceCombat; ++i) scene->StepFrames(1);
  ASSERT_TRUE(brain.ai->flagChanceCombat);
  EXPECT_TRUE(brain.ai->flagChanceSkillA) << "both chances were offered in the same frame";
  EXPECT_EQ(hunter.hub->actionQueue, CharacterMainController::kNormalAttack);
}

TEST_F(AiTest, SkillConditionsGateTheSkill) {
  StandOff(1.3f);
  scene->StepFrames(2);
  hunter.unit->currentHealth = 80.0f;
  prey.unit->currentHealth = 25.0f;
  struct Case {
    const char* what;
    std::vector<Condition> list;
    bool holds;
  };
  // Own health is 80 and the target's 25, and a list holds only if all its conditions do: in the
  // last case 80 > 50 passes but 25 > 30 fails. For isHit the fourth value is the wanted answer,
  // and the hunter has not been hit.
  const Case cases[] = {
      {"empty list", {}, true},
      {"own health above 50", {{ConditionType::currHP, Comparison::greater, 50.0f}}, true},
      {"own health below 50", {{ConditionType::currHP, Comparison::less, 50.0f}}, false},
      {"own health exactly 80", {{ConditionType::currHP, Comparison::equal, 80.0f}}, true},
      {"target below 30", {{ConditionType::currTargetHP, Comparison::less, 30.0f}}, true},
      {"target above 30", {{ConditionType::currTargetHP, Comparison::greater, 30.0f}}, false},
      {"being hit", {{ConditionType::isHit, Comparison::greater, 0.0f, true}}, false},
      {"not being hit", {{ConditionType::isHit, Comparison::greater, 0.0f, false}}, true},
      {"one of two fails",
       {{ConditionType::currHP, Comparison::greater, 50.0f}, {ConditionType::currTargetHP, Comparison::greater, 30.0f}},
       false},
  };
  hunter.skill->cdSkillAReady = true;
  brain.ai->skillTendency = 1.0f;
  for (const Case& c : cases) {
    EXPECT_EQ(brain.ai->CheckConditionMet(c.list), c.holds) << c.what;
    brain.ai->SkillAConditions = c.list;
    // Set before each cast so that the outcome depends on the conditions alone, whatever the
    // previous cast did to the flag.
    hunter.skill->cdSkillAReady = true;
    EXPECT_EQ(brain.ai->CastCombat("SkillA"), c.holds) << c.what;
  }
}

TEST_F(AiTest, AFailingConditionKeepsTheSkillOutOfTheQueue) {
  StandOff(1.3f, {.skillA = true, .agressiveness = 0.0f, .skillTendency = 1.0f});
  // Normal attacks are kept out so that they cannot take the skill's place in the queue.
  brain.ai->cantNormalAtk = true;
  brain.ai->SkillAConditions = {{ConditionType::currHP, Comparison::less, 10.0f}};
  scene->StepFrames(1);
  bool queued = false;
  for (int i = 0; i < 60; ++i) {
    hunter.skill->cdSkillA = 0.0f;
    scene->StepFrames(1);
    queued |= hunter.hub->actionQueue == CharacterMainController::kSkillA || brain.ai->flagChanceSkillA;
  }
  EXPECT_FALSE(queued);
  // An empty list holds, so the skill must now appear; without this second half, the 60 quiet
  // frames could just mean it was never available.
  brain.ai->SkillAConditions.clear();
  for (int i = 0; i < 10 && !brain.ai->flagChanceSkillA; ++i) {
    hunter.skill->cdSkillA = 0.0f;
    scene->StepFrames(1);
  }
  EXPECT_TRUE(brain.ai->flagChanceSkillA) << "with the condition gone the skill is offered";
}

TEST_F(AiTest, ABlockedAttackExtendsTheBlockOnce) {
  StandOff(1.3f, {.agressiveness = 1.0f, .defensiveness = 1.0f});
  for (int i = 0; i < 30 && !brain.ai->isDefending; ++i) scene->StepFrames(1);
  ASSERT_TRUE(brain.ai->isDefending);
  ASSERT_TRUE(hunter.unit->isBlocking);
  const float before = brain.ai->currentTimeDefend;
  // A normal hit from the front, as the prey on the hunter's right swings at it.
  Hit hit;
  hit.hitSource = prey.go;
  hit.amount = 5.0f;
  hit.intensity = -1.0f;
  hit.hitType = AttackType::Normal;
  // Two hits but one extension: the remaining time must grow by 2 seconds, not 4.
  for (int i = 0; i < 2; ++i) hunter.unit->TakeHit(hit);
  EXPECT_FLOAT_EQ(hunter.unit->currentHealth, 100.0f) << "both hits were blocked";
  EXPECT_NEAR(brain.ai->currentTimeDefend, before + 2.0f, 1e-4f) << "one extension per block spell";
  EXPECT_TRUE(brain.ai->isDefendAddedTime);
  // The cap of 600 frames, 10 seconds at 60 per second, ends the loop if the block never does.
  // With 1 second left before the hits, the block should take about 180 frames, give or take 3.
  int frames = 0;
  while (brain.ai->isDefending && frames < 600) scene->StepFrames(1), ++frames;
  EXPECT_NEAR(frames / 60.0f, before + 2.0f, 0.05f) << "the spell lasts its second and the extension";
  EXPECT_FALSE(brain.ai->isDefendAddedTime);
  EXPECT_FALSE(hunter.unit->isBlocking);
}

TEST_F(AiTest, ZeroChaseRadiusDropsACombatantToIdle) {
  StandOff(1.3f);
  scene->StepFrames(3);
  ASSERT_EQ(brain.ai->currentState, State::combat);
  // The prey has not moved and is still within combat distance, so the radius alone ends the
  // fight, on the very next frame.
  brain.chase->radius = 0.0f;
  scene->StepFrames(1);
  EXPECT_EQ(brain.ai->currentState, State::idle);
}

TEST_F(AiTest, TheStartWalkMovesBrieflyBeforeTheBrainRuns) {
  AddGround({0, -0.5f}, {120, 1});
  hunter = AddFighter({0, 0}, {.faction = Faction::enemy, .type = UnitType::mob});
  scene->StepSeconds(0.3f);
  brain = AddBrain(hunter);
  // Set before the brain's first step, so the start walk is already under way after one frame and
  // over 0.3 seconds later.
  brain.ai->isInitializeMoveActive = true;
  scene->StepFrames(1);
  EXPECT_TRUE(brain.ai->isInitialize);
  scene->StepSeconds(0.3f);
  EXPECT_FALSE(brain.ai->isInitialize);
  // The hunter started at x = 0 and the walk may go either way, hence the absolute value.
  EXPECT_GT(std::fabs(hunter.position().x), 0.05f);
}

}  // namespace
}  // namespace game::testing
