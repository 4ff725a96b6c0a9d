// Skill slots and ultimate energy on the shipped fighters: the lead as the player's
// fighter, the Grunt as an enemy mob.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Random.h"
#include "game/units/Hit.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

using kit::Fighter;

// Fixture that lines fighters up on one floor in an arena it can replace in mid-test. Tests set
// cooldowns and energy on the skill component, put an action name into the hub's queue as a key
// press would, and step the scene so the components pick it up.
class SkillTest : public ::testing::Test {
 protected:
  Fighter Standing(const char* path = kit::kDarerodIro, kit::SpawnOptions o = {.player = true}) {
    if (!floorBuilt_) arena->Floor(-80, 80);
    floorBuilt_ = true;
    // Fighters stand 3 m apart in the order they are asked for: the first at 0, the second at 3.
    // No time is stepped here, so callers run a few frames themselves.
    return arena->Spawn(path, nextX_++ * 3.0f, o);
  }
  Fighter EnemyMob() { return Standing(kit::kGrunt, {.side = Faction::enemy, .type = UnitType::mob}); }
  void Fresh() {
    // Destroys the old arena before the new one is built; the assignment alone would have both
    // alive for a moment. Fighters handed out earlier go with it and must not be used again.
    arena.reset();
    arena = std::make_unique<kit::Arena>();
    // The floor flag and the next position describe the old arena and have to restart with the new
    // one.
    floorBuilt_ = false;
    nextX_ = 0;
  }
  std::unique_ptr<kit::Arena> arena = std::make_unique<kit::Arena>();
  // Looks the scene up on each call, so it follows the arena that Fresh swaps in.
  engine::Scene* scene() { return &arena->scene(); }
  bool floorBuilt_ = false;
  int nextX_ = 0;
};

TEST_F(SkillTest, AQueuedSkillRestartsItsCooldownAndASecondPressIsDropped) {
  Fighter f = Standing();
  f.skill->baseCdSkillA = 2.0f;
  f.skill->cdSkillA = 0.0f;
  int attacks = 0;
  auto c = f.skill->OnSkillAttack.Connect([&] { ++attacks; });
  // The ready flag is refreshed by stepping, not by setting the cooldown, so frames must pass
  // before a press.
  scene()->StepFrames(2);
  ASSERT_TRUE(f.skill->cdSkillAReady);

  f.hub->actionQueue = CharacterMainController::kSkillA;
  scene()->StepFrames(1);
  EXPECT_EQ(attacks, 1);
  // The tolerance leaves room for a frame of 1/60 s that may already have been counted down.
  EXPECT_NEAR(f.skill->cdSkillA, 2.0f, 0.05f);
  EXPECT_FALSE(f.skill->cdSkillAReady);

  f.hub->actionQueue = CharacterMainController::kSkillA;
  scene()->StepFrames(1);
  EXPECT_EQ(attacks, 1);
  // The early press is thrown away rather than kept, or it would fire by itself when the cooldown
  // ends.
  EXPECT_EQ(f.hub->actionQueue, "");

  scene()->StepSeconds(2.1f);
  EXPECT_TRUE(f.skill->cdSkillAReady);
  f.hub->actionQueue = CharacterMainController::kSkillA;
  scene()->StepFrames(1);
  EXPECT_EQ(attacks, 2);
}

TEST_F(SkillTest, TheUltimateFillsFromTimeAloneAndEmptiesWhenUsed) {
  Fighter f = Standing();
  f.skill->baseSkillUEnergyNeeded = 50.0f;
  // 100 / 50 gives 2 energy a second: 49 s make 98, and 1.5 s more would make 101, which is cut to
  // 100.
  f.skill->energyMultiplier = 100.0f / 50.0f;
  scene()->StepSeconds(49.0f);
  EXPECT_NEAR(f.skill->energySkillU, 98.0f, 0.5f);
  EXPECT_FALSE(f.skill->cdSkillUReady);
  scene()->StepSeconds(1.5f);
  EXPECT_EQ(f.skill->energySkillU, 100.0f);
  EXPECT_TRUE(f.skill->cdSkillUReady);

  int ultimates = 0;
  auto c = f.skill->OnSkillUltimate.Connect([&] { ++ultimates; });
  f.hub->actionQueue = CharacterMainController::kSkillU;
  scene()->StepFrames(1);
  EXPECT_EQ(ultimates, 1);
  // Not compared with zero, because charging goes on and a frame at this rate adds about 0.03.
  EXPECT_LT(f.skill->energySkillU, 1.0f);
}

// Energy for hits: the attacker earns atkValue x m x the victim's energyGiveValue, the
// victim 1.2 times that base x the attacker's; m = 1 taken, 0.5 blocked.
TEST_F(SkillTest, HitsPayEnergyToBothSides) {
  struct Case {
    const char* name;
    bool victimBlocks;
    float m;
  };
  for (Case c : {Case{"taken", false, 1.0f}, Case{"blocked", true, 0.5f}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    // The attacker is spawned first, which puts it on the victim's left; the facing and the
    // direction of the hit below depend on that.
    Fighter attacker = Standing();
    Fighter victim = EnemyMob();
    scene()->StepFrames(2);
    attacker.unit->energyGiveValue = 2.0f;
    victim.unit->energyGiveValue = 0.5f;
    // Emptied after the frames above, since time alone has already added some energy.
    attacker.skill->energySkillU = victim.skill->energySkillU = 0.0f;
    attacker.skill->energyMultiplier = 1.0f;
    // The factors differ between the two fighters, so a mix-up of giver and receiver changes the
    // result.
    victim.skill->energyMultiplier = 3.0f;
    victim.move->ForceFacingEnemy(-1.0f);  // faces the attacker on its left
    victim.unit->isBlocking = c.victimBlocks;

    Hit hit;
    hit.hitSource = attacker.go;
    hit.atkValue = 10.0f;
    // The damage differs from atkValue on purpose: energy follows atkValue.
    hit.amount = 5.0f;
    hit.intensity = 1.0f;  // the attacker faces right
    hit.ApplyHit(victim.go);
    // 10 * 1 * 0.5 * 1 = 5 for a taken hit and 2.5 for a blocked one. No frame runs after the hit,
    // so no energy from time is mixed in.
    EXPECT_FLOAT_EQ(attacker.skill->energySkillU, 10.0f * c.m * 0.5f * 1.0f);
    // 10 * 1 * 1.2 * 2 * 3 = 72 taken, 36 blocked.
    EXPECT_FLOAT_EQ(victim.skill->energySkillU, 10.0f * c.m * 1.2f * 2.0f * 3.0f);
  }
}

TEST_F(SkillTest, EnergyAboveFullIsCutOnTheNextFrameAndChargingCanBeSwitchedOff) {
  Fighter f = Standing();
  f.skill->EnergySkillUAdd(500.0f, 1.0f);
  // Adding does not limit the value; the cut is made by the next update, so code reading it in
  // between can see more than 100.
  EXPECT_GT(f.skill->energySkillU, 100.0f);
  scene()->StepFrames(1);
  EXPECT_EQ(f.skill->energySkillU, 100.0f);

  f.skill->energySkillU = 10.0f;
  f.skill->energyChargeDisable = true;
  f.skill->EnergySkillUAdd(50.0f, 1.0f);
  scene()->StepSeconds(1.0f);
  // The switch stops both sources, the direct addition and the second of charging by time.
  EXPECT_EQ(f.skill->energySkillU, 10.0f);
}

TEST_F(SkillTest, OnlyEnemiesStartPartWayThroughTheirCooldowns) {
  // A fixed seed makes the draws the same on every run.
  engine::Random::Seed(7);
  struct Case {
    Faction faction;
    bool randomised;
  };
  for (Case c : {Case{Faction::player, false}, Case{Faction::enemy, true}}) {
    SCOPED_TRACE(engine::EnumName(c.faction));
    float lowest = 1e9f;
    for (int i = 0; i < 20; ++i) {
      Fighter f = Standing(kit::kDarerodIro, {.side = c.faction, .type = UnitType::mob});
      f.skill->baseCdSkillA = 6.0f;
      f.skill->cdSkillA = 6.0f;
      f.skill->RandomizeCooldownFilled();
      EXPECT_GE(f.skill->cdSkillA, 0.0f);
      EXPECT_LE(f.skill->cdSkillA, 6.0f);
      lowest = std::min(lowest, f.skill->cdSkillA);
    }
    // An untouched cooldown stays at 6 and cannot get below 5. For the enemy one low draw among
    // the twenty is enough.
    EXPECT_EQ(lowest < 5.0f, c.randomised);
  }
}

TEST_F(SkillTest, PauseFreezesCooldownsAndEnergy) {
  Fighter f = Standing();
  engine::GameObject* pauseObject = scene()->CreateGameObject("Pause");
  auto* pause = pauseObject->AddComponent<PauseManager>();
  f.skill->cdSkillA = 3.0f;
  // The baseline is read after a running frame, so the values are known to have been moving before
  // the pause.
  scene()->StepFrames(1);
  const float cd = f.skill->cdSkillA;
  const float energy = f.skill->energySkillU;
  pause->Pause();
  scene()->StepSeconds(1.0f);
  // Compared exactly: paused means stopped, not slowed.
  EXPECT_EQ(f.skill->cdSkillA, cd);
  EXPECT_EQ(f.skill->energySkillU, energy);
  pause->Resume();
  scene()->StepSeconds(1.0f);
  EXPECT_LT(f.skill->cdSkillA, cd);
}

// Skill D may be used mid-combo without breaking it; A and U cut the combo. Every skill's
// clip starts its own count of steps, so the step counter restarts either way.
TEST_F(SkillTest, OnlyAttackSkillsCutARunningCombo) {
  struct Case {
    const char* action;
    bool cuts;
  };
  for (Case c : {Case{"Skill D", false}, Case{"Skill A", true}, Case{"Skill U", true}}) {
    SCOPED_TRACE(c.action);
    Fresh();
    Fighter f = Standing();
    f.skill->baseCdSkillA = f.skill->baseCdSkillD = 0.05f;
    f.skill->cdSkillA = f.skill->cdSkillD = 0.0f;
    f.skill->energySkillU = 100.0f;
    // Lets the ready flags catch up with the zeroed cooldowns and the full energy.
    scene()->StepFrames(2);
    f.stats->isAttacking = true;
    // Fakes a combo at its second step, without playing any attack.
    f.stats->atkCounter = 2;
    f.hub->actionQueue = c.action;
    scene()->StepFrames(1);
    EXPECT_EQ(f.stats->isAttacking, !c.cuts);
    EXPECT_EQ(f.stats->atkCounter, 0);
    // Shows that the skill really started; otherwise the Skill D case could keep its combo just
    // because the press was ignored.
    EXPECT_TRUE(f.stats->isUsingSkill);
  }
}

// Whatever cuts a combo off before its clip sends "ResetCombo", the fighter gets its
// walk back: a defence skill's clip replaces the step (the combo outlives the skill),
// and flags held with no step playing (an "Attack" trigger that found no attack state).
TEST_F(SkillTest, ACutOffComboNeverLeavesTheFighterUnableToWalk) {
  struct Case {
    const char* name;
    std::function<void(Fighter&)> cut;
    float freeWithin;  // seconds after the cut (or after the skill is done)
  };
  const Case cases[] = {
      {"defence skill mid-step",
       [&](Fighter& f) {
         f.hub->actionQueue = CharacterMainController::kNormalAttack;
         for (int i = 0; i < 60 && !f.stats->isAction; ++i) scene()->StepFrames(1);
         ASSERT_TRUE(f.stats->isAttacking);
         f.hub->actionQueue = CharacterMainController::kSkillD;
         scene()->StepFrames(1);
         ASSERT_TRUE(f.stats->isUsingSkill);
         ASSERT_TRUE(f.stats->isAttacking);
       },
       0.05f},
      {"flags with no step playing",
       [](Fighter& f) {
         f.stats->isAttacking = true;
         f.stats->isAction = true;
       },
       CharacterCombat::kComboSilenceLimit + 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Fighter f = Standing();
    f.skill->cdSkillD = 0.0f;
    scene()->StepFrames(2);
    c.cut(f);
    for (int i = 0; i < 300 && f.stats->isUsingSkill; ++i) scene()->StepFrames(1);
    scene()->StepSeconds(c.freeWithin);
    EXPECT_FALSE(f.stats->isAttacking);
    EXPECT_FALSE(f.stats->isAction);
    EXPECT_TRUE(f.hub->CekStatusCanUse(SkillType::Move));
    const float x0 = f.position().x;
    for (int i = 0; i < 30; ++i) {
      f.hub->Move(1.0f);
      scene()->StepFrames(1);
    }
    EXPECT_GT(f.position().x - x0, 1.0f);
  }
}

// The guard is no shorter than the shipped clips: a combo pressed through runs all its
// steps and ends with its clip.
TEST_F(SkillTest, AComboPressedThroughRunsEveryStepOfTheShippedClips) {
  Fighter f = Standing();
  int most = 0;
  bool ended = false;
  for (int i = 0; i < 150 && !ended; ++i) {
    if (f.stats->atkCounter < 3) f.hub->actionQueue = CharacterMainController::kNormalAttack;
    scene()->StepFrames(1);
    most = std::max(most, f.stats->atkCounter);
    ended = most == 3 && !f.stats->isAttacking;
  }
  EXPECT_EQ(most, 3);
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace game
