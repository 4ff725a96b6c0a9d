#include "game/character/Character_TakeHit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/game/character/CharacterCombatTestKit.h"

namespace {

using combattest::Fighter;
using combattest::World;
using game::AttackType;
using game::Faction;
using game::Hit;

class Character_TakeHitTest : public combattest::Arena {};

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

TEST_F(Character_TakeHitTest, StaggerAndKnockDownFollowTheHitKindAndTheResistances) {
  struct Case {
    const char* name;
    Hit hit;
    float resistance;
    bool skillResist, normalKnockResist, skillKnockResist;
    bool staggers, knocks;
    float recovery;
  };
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
    World w;
    Fighter& f = w.MakeFighter({"Target", Faction::enemy, game::UnitType::mob, {0, 0}, 1.0f, w.MakeData(false, c.resistance)});
    w.scene.StepFrames(2);
    game::Character_TakeHit* th = f.takeHit;
    th->isStaggerSkillHitResist = c.skillResist;
    th->isStaggerKnockdownNormalResist = c.normalKnockResist;
    th->isStaggerKnockdownSkillResist = c.skillKnockResist;
    int hits = 0, knocks = 0;
    th->OnHit.Connect([&](const Hit&) { ++hits; }).Release();
    th->OnKnockdown.Connect([&](const Hit&) { ++knocks; }).Release();
    f.stats->isAttacking = true;
    f.stats->atkCounter = 2;

    f.unit->TakeHit(c.hit);

    EXPECT_EQ(hits, c.staggers ? 1 : 0);
    EXPECT_EQ(knocks, c.knocks ? 1 : 0);
    EXPECT_FLOAT_EQ(th->timeToRecovery, c.recovery);
    EXPECT_EQ(f.stats->isAttacking, !(c.staggers || c.knocks)) << "the combo is broken off";
    EXPECT_FLOAT_EQ(f.unit->currentHealth, 490.0f) << "damage is taken either way";
    EXPECT_GT(f.rb->velocity().x, 0.0f) << "every taken hit pushes";
  }
}

TEST_F(Character_TakeHitTest, SecondStaggerReplacesTheRemainingRecoveryAndRecoveryEnds) {
  World w;
  Fighter& f = w.MakeFighter({"Target", Faction::enemy, game::UnitType::mob, {0, 0}, 1.0f, w.MakeData(false, 1.0f)});
  w.scene.StepFrames(2);
  f.unit->TakeHit(MakeHit(AttackType::Normal, false, 3));  // 2 s
  w.scene.StepSeconds(0.5f);
  EXPECT_TRUE(f.unit->isHitted);
  f.unit->TakeHit(MakeHit(AttackType::Normal, false, 1.5f));  // 0.5 s, not 1.5 + 0.5
  EXPECT_FLOAT_EQ(f.takeHit->timeToRecovery, 0.5f);
  w.scene.StepSeconds(0.6f);
  EXPECT_FALSE(f.unit->isHitted);
  EXPECT_FLOAT_EQ(f.takeHit->timeToRecovery, 0.0f);
}

TEST_F(Character_TakeHitTest, AttackPressedDuringRecoveryStartsWhenItEndsWithoutASecondPress) {
  World w;
  Fighter& f = w.MakeFighter({"Hero", Faction::player, game::UnitType::bos, {0, 0}, 1.0f, w.MakeData(true, 0.0f)});
  w.Ground(f);
  w.scene.StepSeconds(0.3f);
  f.unit->TakeHit(MakeHit(AttackType::Normal, false, 1.0f));  // 1 s of recovery
  w.Press(f);
  w.scene.StepSeconds(0.5f);
  EXPECT_EQ(f.clip->starts, 0);
  EXPECT_EQ(f.hub->actionQueue, game::CharacterMainController::kNormalAttack);
  w.scene.StepSeconds(0.7f);
  EXPECT_EQ(f.clip->starts, 1);
  EXPECT_TRUE(f.hub->actionQueue.empty());
}

TEST_F(Character_TakeHitTest, KilledFighterLeavesTheRegistryAndIsRemovedThreeSecondsLater) {
  World w;
  engine::GameObject* registry = w.scene.CreateGameObject("Registry");
  auto* counter = registry->AddComponent<game::CharacterCounter>();
  Fighter& f = w.MakeFighter({"Mob", Faction::enemy, game::UnitType::mob, {0, 0}, 1.0f, w.MakeData(false, 0.0f, 30.0f)});
  w.scene.StepSeconds(0.1f);
  ASSERT_EQ(counter->enemyMob.size(), 1u);
  engine::Ref<engine::GameObject> body(f.go);
  int dies = 0;
  f.takeHit->OnDie.Connect([&](engine::GameObject*) { ++dies; }).Release();

  Hit kill = MakeHit(AttackType::Normal, false, 0);
  kill.amount = 50.0f;
  f.unit->TakeHit(kill);

  EXPECT_FALSE(f.unit->isAlive);
  EXPECT_EQ(dies, 1);
  EXPECT_TRUE(counter->enemyMob.empty());
  EXPECT_EQ(counter->enemiesKilled, 1);
  w.scene.StepSeconds(2.9f);
  EXPECT_TRUE(body);
  w.scene.StepSeconds(0.2f);
  EXPECT_FALSE(body);
}

TEST_F(Character_TakeHitTest, DeathEventOnlyForBodiesThatSpinAndBurstBodiesSwitchOffAtOnce) {
  struct Case {
    const char* name;
    bool noRolling, noExplosion, burst;
    bool raisesOnDie, activeAfter;
  };
  static const engine::Template burstFx("templates/fx/junk.json", nlohmann::json{{"name", "junk"}});
  const Case cases[] = {
      {"spins", false, false, false, true, true},
      {"no spin", true, false, false, false, true},
      {"no burst physics", false, true, false, false, true},
      {"bursts", false, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Fighter& f = w.MakeFighter({"Mob", Faction::enemy, game::UnitType::mob, {0, 0}, 1.0f, w.MakeData(false, 0.0f, 30.0f)});
    w.scene.StepFrames(2);
    f.takeHit->isNotRollingInDeath = c.noRolling;
    f.takeHit->isNotExplosionPhysics = c.noExplosion;
    if (c.burst) f.takeHit->fxJunkDestroy = &burstFx;
    int dies = 0;
    f.takeHit->OnDie.Connect([&](engine::GameObject*) { ++dies; }).Release();
    f.unit->ReceiveInstantDamage(100.0f, {0.0f, 5.0f});
    EXPECT_EQ(dies, c.raisesOnDie ? 1 : 0);
    EXPECT_EQ(f.go->activeSelf(), c.activeAfter);
    EXPECT_EQ(f.rb->freezeRotation(), c.noRolling) << "the spin frees the rotation";
  }
}

TEST_F(Character_TakeHitTest, DeadMobFallsThroughTheFloorWhileADeadBossStaysOnIt) {
  for (game::UnitType type : {game::UnitType::mob, game::UnitType::bos}) {
    const bool boss = type == game::UnitType::bos;
    SCOPED_TRACE(boss ? "boss" : "mob");
    World w;
    Fighter& f = w.MakeFighter({"Body", Faction::enemy, type, {0, 0}, 1.0f, w.MakeData(false, 0.0f, 30.0f)});
    // Feet of their own under the body collider, as fighter templates have.
    engine::GameObject* feet = w.scene.CreateGameObject("Feet", &f.go->transform());
    auto* feetBox = feet->AddComponent<engine::BoxCollider2D>();
    feetBox->SetSize({0.8f, 0.2f});
    feetBox->SetOffset({0.0f, -0.9f});
    f.hub->groundCollider = feetBox;
    f.takeHit->isNotRollingInDeath = true;
    w.scene.StepFrames(2);
    f.unit->ReceiveInstantDamage(100.0f, {});
    w.scene.StepSeconds(1.0f);
    EXPECT_EQ(f.hub->groundCollider->enabled(), boss);
    EXPECT_FLOAT_EQ(f.rb->gravityScale(), 1.0f);
    if (boss) EXPECT_NEAR(f.go->transform().position().y, 0.0f, 0.1f);
    else EXPECT_LT(f.go->transform().position().y, -1.0f);
  }
}

TEST_F(Character_TakeHitTest, LyingKnockedDownSuspendsTheRecovery) {
  World w;
  Fighter& f = w.MakeFighter({"Target", Faction::enemy, game::UnitType::mob, {0, 0}, 1.0f, w.MakeData(false, 0.0f)});
  w.scene.StepFrames(2);
  f.unit->TakeHit(MakeHit(AttackType::Normal, false, 2.0f));
  ASSERT_GT(f.takeHit->timeToRecovery, 0.0f);
  f.unit->isKnockdown = true;
  w.scene.StepFrames(1);
  EXPECT_FLOAT_EQ(f.takeHit->timeToRecovery, 0.0f);
}

}  // namespace
