#include "game/character/CharacterCombat.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "game/props/EffectPooler.h"
#include "tests/game/character/CharacterCombatTestKit.h"

namespace combattest {

// A pooled bullet that only records how it was shot.
struct FakeBullet : engine::Component, game::CombatProjectile {
  // Shared by all bullets, so a test must set it back to 0 before it counts launches.
  static inline int launches = 0;
  game::Hit hit;
  // Starts as enemy so that a shot from the player's side shows SetShot was really called.
  game::Faction side = game::Faction::enemy;
  engine::Vec2 direction;
  void SetShot(game::Faction s, const game::Hit& h) override {
    side = s;
    hit = h;
  }
  void Launch(float, engine::Vec2 d) override {
    direction = d;
    ++launches;
  }
  // Counts in the same total as Launch but leaves direction untouched.
  void LaunchToTarget(engine::Vec2) override { ++launches; }
};

}  // namespace combattest

using FakeBullet = combattest::FakeBullet;
// The fan shot's template asks for a component of type "FakeBullet"; the alias above lets the
// macro take that same unqualified name.
SIDEBRAWL_COMPONENT(FakeBullet);

namespace {

using combattest::Fighter;
using combattest::World;
using game::Faction;

// A hero facing right at the origin and a tough dummy (stagger never breaks it) next to it.
struct Duel : World {
  Fighter* hero = nullptr;
  Fighter* dummy = nullptr;

  explicit Duel(bool lastKnocks = true, float dummyFacing = -1.0f, float dummyX = 1.2f) {
    // World owns each Fighter through a unique_ptr, so this pointer stays valid when the second
    // fighter is added to the list.
    hero = &MakeFighter({"Hero", Faction::player, game::UnitType::bos, {0, 0}, 1.0f, MakeData(lastKnocks)});
    // Stagger resistance 10 against the 1 + 1 + 3 = 5 that a whole combo gives.
    dummy = &MakeFighter({"Dummy", Faction::enemy, game::UnitType::mob, {dummyX, 0}, dummyFacing, MakeData(false, 10.0f)});
    Ground(*hero);
    Ground(*dummy);
    scene.StepSeconds(0.3f);  // past the first attack cooldown
  }

  // Press, let the hub hand it over, then play one step of the clip.
  void ComboStep() {
    Press(*hero);
    // Long enough for the hub to start or continue the combo, which sets isAction and clears the
    // queue.
    scene.StepSeconds(0.2f);
    // The hit must come before the window opens: it reads atkCounter for the current step and then
    // advances it, so the next press continues with the following step.
    hero->HitEvent();
    hero->OpenComboEvent();
  }
};

class CharacterCombatTest : public combattest::Arena {};

TEST_F(CharacterCombatTest, ThreeStepComboHitsWithEachStepsDamageAndKnocksOnlyOnTheLastWhenAuthored) {
  for (bool lastKnocks : {true, false}) {
    SCOPED_TRACE(lastKnocks ? "isLastAttackKnock" : "no knock-down");
    Duel w(lastKnocks);
    // The first press starts the combo and the other two continue it, hence one start and two
    // combos below.
    for (int i = 0; i < 3; ++i) w.ComboStep();

    EXPECT_EQ(w.hero->clip->starts, 1);
    EXPECT_EQ(w.hero->clip->combos, 2);
    ASSERT_EQ(w.dummy->taken.size(), 3u);
    // Damage 20 times the step shares 1, 1.5 and 2.
    const float expected[] = {20.0f, 30.0f, 40.0f};
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(w.dummy->taken[i].amount, expected[i]) << "step " << i;
      // HitEvent asks for a knock-down once atkCounter reaches 2, the last of three steps, in both
      // cases; the fighter's isLastAttackKnock decides whether the hit keeps it.
      EXPECT_EQ(w.dummy->taken[i].isKnockdownHit, lastKnocks && i == 2) << "step " << i;
    }
    EXPECT_FLOAT_EQ(w.dummy->unit->currentHealth, 500.0f - 90.0f);
  }
}

TEST_F(CharacterCombatTest, HitRecordCarriesTheStepsTablesAndPushesAwayFromTheAttacker) {
  struct Case {
    const char* name;
    float dummyX;
    float pushSign;
  };
  // A dummy behind the attacker is still pushed away from it, not along its facing.
  const Case cases[] = {{"in front", 1.2f, 1.0f}, {"behind", -1.2f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Duel w(true, -1.0f, c.dummyX);
    // Built directly, without a press or a hit event, so atkCounter is still 0 and the first entry
    // of each table applies.
    game::Hit hit = w.hero->combat->BuildComboHit(w.dummy->go, false);
    // The first ground force is 2 along x; its sign comes from where the target stands, so a dummy
    // at -1.2 gets -2 although the hero faces right.
    EXPECT_FLOAT_EQ(hit.force.x, 2.0f * c.pushSign);
    EXPECT_FLOAT_EQ(hit.intensity, 1.0f);  // step 0 magnitude times the facing
    EXPECT_FLOAT_EQ(hit.direction, 1.0f);
    EXPECT_FLOAT_EQ(hit.staggerGive, 1.0f);
    // The energy for a basic attack is split evenly over the combo's steps, so a full combo gives
    // the whole value once.
    EXPECT_FLOAT_EQ(hit.atkValue, w.hero->combat->energyUBasicAttackValue / w.hero->combat->comboAmount);
    EXPECT_EQ(hit.hitSource.Get(), w.hero->go);
    EXPECT_EQ(hit.hitType, game::AttackType::Normal);
  }
}

TEST_F(CharacterCombatTest, BlockedHitFromTheFrontDoesNoDamageFromBehindItLands) {
  struct Case {
    const char* name;
    float dummyFacing;
    float expectedHealth;
  };
  // The dummy stands right of a right-facing hero: facing left, it faces the hero.
  const Case cases[] = {{"front", -1.0f, 500.0f}, {"behind", 1.0f, 480.0f}};
  // An unblocked first step takes 20 from 500 and leaves 480; a blocked one leaves 500.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Duel w(true, c.dummyFacing);
    w.Press(*w.hero);
    w.scene.StepSeconds(0.2f);
    // Raised after the wait, with no frame between it and the hit, so the hub has no chance to
    // drop the block first.
    w.dummy->unit->isBlocking = true;
    w.hero->HitEvent();
    EXPECT_FLOAT_EQ(w.dummy->unit->currentHealth, c.expectedHealth);
    // A blocked hit must not reach the OnTakeHit listener either, so hit reactions tied to that
    // event stay quiet.
    EXPECT_EQ(w.dummy->taken.size(), c.expectedHealth < 500.0f ? 1u : 0u);
  }
}

TEST_F(CharacterCombatTest, FighterWithSeveralCollidersInTheBoxIsHitOncePerStep) {
  Duel w;
  // A second collider (a shield arm, say) on the same body and layer.
  engine::GameObject* arm = w.scene.CreateGameObject("Arm", &w.dummy->go->transform());
  arm->SetLayer(w.dummy->go->layer());
  arm->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  // Gives the new collider a frame in the scene before the swing looks for targets.
  w.scene.StepFrames(1);
  w.Press(*w.hero);
  w.scene.StepSeconds(0.2f);
  w.hero->HitEvent();
  EXPECT_EQ(w.dummy->taken.size(), 1u);
  // The target list holds the fighter once, not one entry for each collider found.
  EXPECT_EQ(w.hero->combat->enemyTargets.size(), 1u);
}

TEST_F(CharacterCombatTest, SwingIntoTheAirStopsTheAttacker) {
  Duel w(true, -1.0f, 6.0f);  // the dummy is far outside the box
  // A clear starting speed makes the stop visible; no frame runs before the check, so friction
  // cannot be what removed it.
  w.hero->rb->SetVelocity({5.0f, 0.0f});
  w.hero->HitEvent();
  EXPECT_TRUE(w.dummy->taken.empty());
  EXPECT_FLOAT_EQ(w.hero->rb->velocity().x, 0.0f);
  EXPECT_TRUE(w.hero->combat->enemyTargets.empty());
}

TEST_F(CharacterCombatTest, PressDuringARunningStepWaitsForTheWindowAndIsNotLost) {
  Duel w;
  w.Press(*w.hero);
  w.scene.StepSeconds(0.2f);
  ASSERT_EQ(w.hero->clip->starts, 1);
  w.Press(*w.hero);  // the step is still playing: no window yet
  // Longer than the 0.2 s that was enough to start the first step, so only the closed window can
  // be holding this press back.
  w.scene.StepSeconds(0.3f);
  EXPECT_EQ(w.hero->clip->combos, 0);
  EXPECT_EQ(w.hero->hub->actionQueue, game::CharacterMainController::kNormalAttack);
  w.hero->HitEvent();
  w.hero->OpenComboEvent();
  // A waiting press does not hold its own cooldown up: it goes on the window's first frame.
  w.scene.StepFrames(1);
  EXPECT_EQ(w.hero->clip->combos, 1);
  EXPECT_TRUE(w.hero->hub->actionQueue.empty());
}

TEST_F(CharacterCombatTest, TwoPressesInOneWindowGiveOneContinuationAndKeepTheSecondForTheNextStep) {
  Duel w;
  w.hero->combat->basicAttackCooldown = 0.3f;
  w.ComboStep();  // step 0 played, its window open
  // Lets the cooldown of step 0 run out, so the next press can continue at once.
  w.scene.StepSeconds(0.3f);
  w.Press(*w.hero);
  w.scene.StepSeconds(0.1f);
  // The first press has already been spent and its step is now running, so this one has to wait in
  // the queue.
  w.Press(*w.hero);
  w.scene.StepSeconds(0.1f);
  EXPECT_EQ(w.hero->clip->combos, 1);
  EXPECT_EQ(w.hero->hub->actionQueue, game::CharacterMainController::kNormalAttack);
  w.hero->HitEvent();
  w.hero->OpenComboEvent();
  // By now about 0.4 s have passed since the first continuation, more than the 0.3 s cooldown, and
  // the window is open again.
  w.scene.StepSeconds(0.2f);
  EXPECT_EQ(w.hero->clip->combos, 2);
}

TEST_F(CharacterCombatTest, DashEndsShortOfTheTargetUnlessTheAttackerIsHitOnTheWay) {
  for (bool hitOnTheWay : {false, true}) {
    SCOPED_TRACE(hitOnTheWay ? "hit during the dash" : "clean dash");
    Duel w(true, -1.0f, 4.0f);
    // The hub grants CanLerp only to an attacking fighter; without this flag the dash would have
    // no permission to run.
    w.hero->stats->isAttacking = true;
    w.hero->combat->lockedTarget = w.dummy->go;
    // A dash of 0.3 s that stops 1 unit before the target: from 0 toward 4 it ends at 3.
    w.hero->combat->CharacterLerp(0.3f, &w.dummy->go->transform(), 1.0f);
    // Three frames put the hero on its way but well short of the end, so an interruption has
    // something to cut off.
    w.scene.StepFrames(3);
    float x = w.hero->go->transform().position().x;
    EXPECT_GT(x, 0.0f);
    if (hitOnTheWay) w.hero->takeHit->timeToRecovery = 1.0f;  // staggered mid-dash
    w.scene.StepSeconds(0.5f);
    // An interrupted dash must stay where it was after those three frames instead of finishing
    // later.
    EXPECT_NEAR(w.hero->go->transform().position().x, hitOnTheWay ? x : 3.0f, 0.05f);
  }
}

TEST_F(CharacterCombatTest, FanShotFiresThreeBulletsAndOneRecoil) {
  Duel w(true, -1.0f, 6.0f);
  // The pool keeps a pointer to this template, so it is static to outlive the scene that uses it.
  static const engine::Template bullet("templates/test/bullet.json",
                                       {{"name", "bullet"}, {"components", {{{"type", "FakeBullet"}}}}});
  engine::GameObject* poolObject = w.scene.CreateDormant("Pool");
  // Filled while the object is still dormant, so the list is complete when FinishBuilding brings
  // the pooler to life.
  poolObject->AddComponent<game::EffectPooler>()->objPool = {&bullet};
  w.scene.FinishBuilding(poolObject);
  game::CharacterCombat* gun = w.hero->combat;
  gun->isGunner = true;
  gun->isSpreadBullets = true;
  gun->bulletName = "bullet";
  gun->gunnerShotFeedBackForce = {2.0f, 0.0f};
  // One marker for each bullet: above, level with and below the shooter. The bullets come out in
  // this order, which the direction checks rely on.
  for (float y : {0.5f, 0.0f, -0.5f}) {
    engine::GameObject* marker = w.scene.CreateGameObject("Spread", &w.hero->go->transform());
    marker->transform().SetLocalPosition({2.0f, y});
    gun->spreads.emplace_back(&marker->transform());
  }
  combattest::FakeBullet::launches = 0;
  // Starts at rest so that the sign of the final velocity comes from the recoil alone.
  w.hero->rb->SetVelocity({});

  gun->LaunchBullet(false);

  auto bullets = poolObject->GetComponentsInChildren<combattest::FakeBullet>();
  ASSERT_EQ(bullets.size(), 3u);
  EXPECT_EQ(combattest::FakeBullet::launches, 3);
  EXPECT_GT(bullets[0]->direction.y, 0.0f);
  EXPECT_LT(bullets[2]->direction.y, 0.0f);
  EXPECT_EQ(bullets[1]->side, Faction::player);
  EXPECT_FLOAT_EQ(bullets[1]->hit.amount, 20.0f) << "bullets carry the plain damage, no combo share";
  EXPECT_LT(w.hero->rb->velocity().x, 0.0f) << "the recoil pushes the shooter back";
}

TEST_F(CharacterCombatTest, DashIsRefusedThroughAWallAndBecomesAShortStep) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "wall in the way" : "open floor");
    Duel w(true, -1.0f, 3.0f);  // inside the first step's dash box (6 x 2.5)
    if (wall) {
      engine::GameObject* g = w.scene.CreateGameObject("Wall");
      g->SetLayer(engine::Layers::NameToLayer("Solid"));
      // The wall covers x from 1.05 to 1.35, between the hero's edge at 0.5 and the dummy's at
      // 2.5, and is taller than both fighters.
      g->transform().SetLocalPosition({1.2f, 0.0f});
      g->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 3.0f});
    }
    w.hero->combat->lerpMaskObstacleDetection = engine::LayerMask::GetMask({"Solid"});
    w.hero->stats->isAttacking = true;
    w.hero->rb->SetVelocity({});
    // No target is set beforehand: Lerp finds and locks the dummy itself, then chooses between the
    // dash and the short step.
    w.hero->combat->Lerp();
    if (wall) {
      EXPECT_FALSE(w.hero->combat->lockedTarget.Get() == nullptr) << "the target is still locked";
      EXPECT_GT(w.hero->rb->velocity().x, 0.0f) << "a step into the swing instead";
    } else {
      // The dash moves the hero without giving it speed; it ends 1 unit before the dummy, at 3 - 1
      // = 2.
      EXPECT_FLOAT_EQ(w.hero->rb->velocity().x, 0.0f);
      w.scene.StepSeconds(0.3f);
      EXPECT_NEAR(w.hero->go->transform().position().x, 2.0f, 0.05f);
    }
  }
}

TEST_F(CharacterCombatTest, SniperAimsForItsDurationThenShootsOnce) {
  Duel w(true, -1.0f, 5.0f);
  game::CharacterCombat* sniper = w.hero->combat;
  sniper->aimingBaseDuration = sniper->currentAimingDuration = 0.5f;
  int found = 0, aims = 0;
  // Release lets go of the connection handle, so the listener stays attached after this statement.
  sniper->OnTargetFound.Connect([&](float) { ++found; }).Release();
  sniper->OnAim.Connect([&](float) { ++aims; }).Release();
  w.hero->go->transform().SetLocalScale({-1.0f, 1.0f});  // facing away: aiming turns it round

  sniper->TargetFound(w.dummy->go);
  w.scene.StepSeconds(0.3f);
  EXPECT_EQ(found, 1);
  EXPECT_GT(aims, 0);
  EXPECT_EQ(w.hero->clip->starts, 0);
  EXPECT_GT(w.hero->go->transform().localScale().x, 0.0f);
  // A target at the same height reads as 90 degrees, not 0.
  EXPECT_NEAR(sniper->angleAiming, 90.0f, 1.0f);
  // Brings the total to 0.8 s, past the 0.5 s of aiming, with time left in which a wrong second
  // shot would show.
  w.scene.StepSeconds(0.5f);
  EXPECT_EQ(w.hero->clip->starts, 1) << "one shot per aim";
  EXPECT_TRUE(sniper->flagAimDone);

  // Losing the target also refills the aiming time, so the next target gets the full 0.5 s.
  sniper->TargetLost();
  EXPECT_FALSE(w.hero->stats->isAiming);
  EXPECT_FLOAT_EQ(sniper->currentAimingDuration, 0.5f);
}

TEST_F(CharacterCombatTest, SlamWindowHitsEachTargetOnceAndClosesItselfAfterHalfASecond) {
  Duel w;
  game::CharacterCombat* c = w.hero->combat;
  c->hitSlam.amount = 1.5f;  // times currentDMG
  c->hitSlam.hitType = game::AttackType::Skill;
  c->hitSlam.force = {3.0f, 2.0f};
  c->HitLongFrameInitialize(true);
  // The window is prepared first; from here each frame looks for targets until it closes.
  c->SlamAttack(true);
  w.scene.StepSeconds(0.3f);
  EXPECT_TRUE(c->isHitLongFrame);
  // Many frames have run with the dummy in reach, yet it was hit once: 1.5 times 20 gives 30.
  ASSERT_EQ(w.dummy->taken.size(), 1u);
  EXPECT_FLOAT_EQ(w.dummy->taken[0].amount, 30.0f);
  w.scene.StepSeconds(0.3f);
  EXPECT_FALSE(c->isHitLongFrame) << "no clip event closed it: the safety did";
  EXPECT_EQ(w.dummy->taken.size(), 1u);
}

}  // namespace
