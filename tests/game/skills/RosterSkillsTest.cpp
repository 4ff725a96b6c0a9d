// The roster's skill classes on their shipped templates: which building blocks each
// composes (one table per block) and each class's own mechanics, fired through the
// class's hooks and clips on a stepped floor with still target dummies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/SkillChecker_RetreatFarthest.h"
#include "game/character/CharacterCombat.h"
#include "game/character/HitBox.h"
#include "game/props/EffectPooler.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillBlocks.h"
#include "game/skills/Skill_AgentScout.h"
#include "game/skills/Skill_BlackWhip.h"
#include "game/skills/Skill_Gunbot.h"
#include "game/skills/Skill_Medic.h"
#include "game/units/CharacterBase.h"
#include "game/units/UnitStatusEffect.h"
#include "tests/game/skills/ArenaDummies.h"
#include "tests/kit/FighterKit.h"

namespace game::testing {
namespace {

std::string Template(const std::string& kind) { return "templates/fighters/" + kind + ".json"; }

class RosterSkillsTest : public ::testing::Test {
 protected:
  void SetUp() override { arena.Floor(-40, 40); }

  // The kind on the player's side at x (feet at y), its skill component found.
  kit::Fighter Kind(const std::string& kind, float x = 0.0f, float facing = 1.0f, float y = 0.02f) {
    kit::Fighter f = arena.Spawn(Template(kind), x, {.facing = facing, .player = true, .y = y});
    EXPECT_TRUE(f && f.skills) << kind;
    arena.Frames(2);
    return f;
  }
  void Remove(kit::Fighter& f) {
    arena.scene().Destroy(f.go);
    arena.Frames(1);
  }

  kit::Arena arena;
  ArenaDummies dummies{arena};
};

// --- the blocks each kind composes -----------------------------------------------------

enum class Slot { A, D, U };
void Fire(kit::Fighter& f, Slot s) {
  if (s == Slot::A) f.skill->OnSkillAttack.Invoke();
  else if (s == Slot::D) f.skill->OnSkillDefense.Invoke();
  else f.skill->OnSkillUltimate.Invoke();
}

TEST_F(RosterSkillsTest, HoverStartsAndTheUltimatesTakeTheirWeightBack) {
  struct Row { const char* kind; Slot slot; float gravity; };
  const Row rows[] = {
      {"AgentScout", Slot::A, 0}, {"BlackWhip", Slot::A, 0}, {"BlackWhip", Slot::D, 0}, {"BlackWhip", Slot::U, 1},
      {"FlyingSuperhero", Slot::A, 0}, {"FlyingSuperhero", Slot::D, 0}, {"FlyingSuperhero", Slot::U, 1},
      {"IncredibleVillain", Slot::A, 0}, {"IncredibleVillain", Slot::D, 0}, {"IncredibleVillain", Slot::U, 1},
      {"Medic", Slot::A, 0},
      // No hover: their skills play on their feet.
      {"AgentAmazon", Slot::A, 1}, {"Bandit", Slot::D, 1}, {"Blademaster", Slot::D, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    kit::Fighter f = Kind(r.kind, 0.0f, 1.0f, 2.0f);
    f.rb->SetVelocity({3, 3});
    Fire(f, r.slot);
    EXPECT_EQ(f.rb->gravityScale(), r.gravity);
    if (r.gravity == 0.0f || r.slot == Slot::U) EXPECT_EQ(f.velocity(), engine::Vec2(0, 0));
    arena.Step(2.5f);  // the clip (and a paused ultimate) runs out
    EXPECT_FALSE(f.stats->isUsingSkill);
    EXPECT_EQ(f.rb->gravityScale(), 1.0f) << "weight back once the skill is over";
    Remove(f);
  }
}

TEST_F(RosterSkillsTest, KnockHitStepsScaleTheKnockDownBlow) {
  struct Row { const char* kind; engine::Vec2 forceScale; float damageScale; };
  const Row rows[] = {
      {"MercFireblast", {2, 2}, 1.0f}, {"IncredibleVillain", {2, 2}, 1.0f},
      {"FlyingSuperhero", {2, 2}, 1.5f}, {"AgentAmazon", {3, 3}, 1.0f},
  };
  for (const Row& r : rows)
    for (bool knock : {false, true}) {
      SCOPED_TRACE(::testing::Message() << r.kind << (knock ? " knock" : " normal"));
      kit::Fighter f = Kind(r.kind);
      AnimationSkill& s = *f.skills;
      UnitBase* u = dummies.Dummy(s.skillAPoint->Center());
      const Hit& got = dummies.Watch(u);
      s.isKnockHit = knock;
      s.HitSkillA();
      ASSERT_EQ(s.enemiesHit.size(), 1u);
      const engine::Vec2 scale = knock ? r.forceScale : engine::Vec2{1, 1};
      EXPECT_EQ(got.isKnockdownHit, knock);
      EXPECT_FLOAT_EQ(got.force.x, std::fabs(s.hitSkillA.force.x) * scale.x);
      EXPECT_FLOAT_EQ(got.force.y, s.hitSkillA.force.y * scale.y);
      const float base = s.hitSkillA.amount * f.go->GetComponent<CharacterBase>()->currentDMG;
      EXPECT_FLOAT_EQ(got.amount, base * (knock ? r.damageScale : 1.0f));
      arena.scene().Destroy(&u->gameObject());
      Remove(f);
    }
}

TEST_F(RosterSkillsTest, PlainStepsPushTheWayTheirRowSays) {
  // A unit behind the fighter shows the direction kind: forward pushes it the way the
  // fighter faces, the horizontal kinds away from the box; "up" kinds lift it.
  struct Row { const char* kind; Slot slot; bool awayFromBox; bool up; };
  const Row rows[] = {
      {"BanditBad", Slot::D, false, false}, {"BanditBigBad", Slot::D, false, false},
      {"Blademaster", Slot::D, true, true}, {"BlackWhip", Slot::A, false, false}, {"BlackWhip", Slot::D, true, true},
      {"AgentScout", Slot::A, true, true}, {"IncredibleVillain", Slot::D, true, false}, {"FlyingSuperhero", Slot::D, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    kit::Fighter f = Kind(r.kind);
    AnimationSkill& s = *f.skills;
    HitBox* box = r.slot == Slot::A ? s.skillAPoint.Get() : s.skillDPoint.Get();
    // Left of the box's centre, still inside it.
    UnitBase* u = dummies.Dummy({box->Center().x - box->size.x * 0.5f + 0.2f, box->Center().y});
    const Hit& got = dummies.Watch(u);
    if (r.slot == Slot::A) s.HitSkillA();
    else s.HitSkillD();
    ASSERT_EQ(s.enemiesHit.size(), 1u);
    EXPECT_EQ(got.force.x < 0.0f, r.awayFromBox) << "force x " << got.force.x;
    if (r.up) EXPECT_GT(got.force.y, 0.0f);
    arena.scene().Destroy(&u->gameObject());
    Remove(f);
  }
}

TEST_F(RosterSkillsTest, DashStepsRunTheirMovePhases) {
  struct Row { const char* kind; float facing; bool facingRightFlag; float velocity; };
  const Row rows[] = {
      {"AgentAmazon", 1.0f, true, 8.0f}, {"AgentAmazon", -1.0f, false, -8.0f},
      {"Blademaster", 1.0f, true, -10.0f},  // backward
      {"FlyingSuperhero", 1.0f, true, 20.0f}, {"FlyingSuperhero", 1.0f, false, -20.0f},  // by the facing flag
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.kind << " facing " << r.facing);
    kit::Fighter f = Kind(r.kind, 0.0f, r.facing);
    blocks::Hover(*f.skills);
    for (int i = 0; i < 90; ++i) {
      f.stats->isFacingRight = r.facingRightFlag;
      f.skills->SkillMove();
      arena.Frames(1);
    }
    f.stats->isFacingRight = r.facingRightFlag;
    f.skills->SkillMove();
    EXPECT_FLOAT_EQ(f.velocity().x, r.velocity);
    Remove(f);
  }
}

TEST_F(RosterSkillsTest, BracesPlantTheFighterAndAHardHitBreaksThem) {
  struct Row { const char* kind; bool damageCut; };
  const Row rows[] = {{"Bandit", true}, {"Banditbot", false}, {"Defender", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    kit::Fighter f = Kind(r.kind);
    const float mass = f.rb->mass();
    const float resistance = f.takeHit->staggerResistance;
    f.skill->OnSkillDefense.Invoke();
    EXPECT_FLOAT_EQ(f.rb->mass(), blocks::Brace::kBracedMass);
    EXPECT_FALSE(f.unit->isFullInvulnerable);
    EXPECT_TRUE(f.stats->isUsingSkill);
    EXPECT_EQ(!f.unit->statusEffect.empty(), r.damageCut);
    Hit knock;
    knock.amount = 1.0f;
    knock.isKnockdownHit = true;
    knock.hitType = AttackType::Skill;
    knock.ApplyHitUnitBase(f.go);
    EXPECT_FLOAT_EQ(f.rb->mass(), mass);
    EXPECT_FALSE(f.stats->isUsingSkill) << "no skill left running";
    EXPECT_TRUE(f.unit->statusEffect.empty()) << "the damage cut ends with the brace";
    if (std::string(r.kind) != "Defender") EXPECT_FLOAT_EQ(f.takeHit->staggerResistance, 1.0f);
    else EXPECT_FLOAT_EQ(f.takeHit->staggerResistance, resistance) << "its own resistance back";

    arena.Step(3.0f);  // up again; a brace that runs its clip out ends the same way
    f.skill->OnSkillDefense.Invoke();
    arena.Step(2.0f);
    EXPECT_FLOAT_EQ(f.rb->mass(), mass);
    EXPECT_FALSE(f.stats->isUsingSkill);
    Remove(f);
  }
}

TEST_F(RosterSkillsTest, GroundSnapGatesTheUltimatesThatNeedGround) {
  for (const char* kind : {"FlyingSuperhero", "IncredibleVillain"}) {
    SCOPED_TRACE(kind);
    kit::Fighter f = Kind(kind, 0.0f, 1.0f, 5.0f);
    blocks::Hover(*f.skills);
    f.skill->energySkillU = CharacterSkill::kFullEnergy;
    arena.Frames(2);
    EXPECT_TRUE(f.skill->requirementSkillUReady);
    f.skills->ActionSkill("OnGround");
    EXPECT_NEAR(f.position().y, 1.0f, 0.05f);
    f.go->transform().SetPosition({70, 5});
    f.rb->SetPosition({70, 5});
    arena.Frames(2);
    EXPECT_FALSE(f.skill->requirementSkillUReady) << "nothing below";
    Remove(f);
  }
}

TEST_F(RosterSkillsTest, AllyBuffPulsesGiveTheirStatusToAlliesOnly) {
  struct Row { const char* kind; const char* action; const char* status; float duration; };
  const Row rows[] = {
      {"Guardian", "Buff", "DamageReduce", 20.0f},
      {"AgentAmazon", "Buff", "DamageReduce", 10.0f},
      {"AgentAmazon", "Buff Damage Increase", "DamageIncrease", 10.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.kind << " " << r.action);
    kit::Fighter f = Kind(r.kind);
    UnitBase* ally = dummies.Dummy({1.5f, 1}, Faction::player);
    UnitBase* foe = dummies.Dummy({-1.5f, 1}, Faction::enemy);
    f.skills->ActionSkill(r.action);
    for (UnitBase* u : {ally, f.unit}) {
      ASSERT_EQ(u->statusEffect.size(), 1u);
      EXPECT_EQ(u->statusEffect[0].statusName, r.status);
      EXPECT_FLOAT_EQ(u->statusEffect[0].statusDuration, r.duration);
    }
    EXPECT_TRUE(foe->statusEffect.empty());
    arena.scene().Destroy(&ally->gameObject());
    arena.scene().Destroy(&foe->gameObject());
    Remove(f);
  }
}

TEST_F(RosterSkillsTest, TheFlameMercenaryFiresOnlyOnTheGround) {
  kit::Fighter f = Kind("MercFireblast", 0.0f, 1.0f, 4.0f);
  arena.Frames(2);
  EXPECT_FALSE(f.skill->requirementSkillAReady);
  arena.StepUntil([&] { return f.stats->onGround; }, 3.0f);
  arena.Frames(2);
  EXPECT_TRUE(f.skill->requirementSkillAReady);
}

// Every slot a kind has, pressed as the player would, with a foe in front (and what its
// requirement asks for): the skill runs to its end and leaves nothing behind it.
TEST_F(RosterSkillsTest, EverySkillOfEveryKindEndsCleanly) {
  const char* kinds[] = {"AgentAmazon", "AgentScout", "Bandit", "BanditBad", "BanditBigBad", "Banditbot", "BlackWhip",
                         "Blademaster", "Defender", "FlyingSuperhero", "Guardian", "Gunbot", "IncredibleVillain",
                         "Medic", "MercFireblast"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    kit::Fighter f = Kind(kind);
    UnitBase* foe = dummies.Dummy({1.4f, 1});
    UnitBase* ally = dummies.Dummy({-1.0f, 1}, Faction::player);
    const float mass = f.rb->mass();
    struct Press { bool on; const char* action; };
    const Press presses[] = {{f.skill->isSkillAOn, CharacterMainController::kSkillA},
                             {f.skill->isSkillDOn, CharacterMainController::kSkillD},
                             {f.skill->isSkillUOn, CharacterMainController::kSkillU}};
    int used = 0;
    for (const Press& p : presses) {
      if (!p.on) continue;
      SCOPED_TRACE(p.action);
      f.unit->currentHealth = f.unit->maxHealth * 0.5f;  // low enough for the gun robot's overdrive
      Hit tap;
      tap.amount = 0.0f;
      tap.hitSource = &foe->gameObject();
      tap.ApplyHitUnitBase(f.go);  // the scout's D waits for a hit
      arena.Step(0.6f);
      f.skill->energySkillU = CharacterSkill::kFullEnergy;
      arena.Frames(2);
      f.hub->actionQueue = p.action;
      arena.StepUntil([&] { return f.stats->isUsingSkill; }, 0.5f);
      if (!f.stats->isUsingSkill) {
        ADD_FAILURE() << "the press was refused";
        continue;
      }
      ++used;
      arena.StepUntil([&] { return !f.stats->isUsingSkill && !f.stats->isUltimate; }, 4.0f);
      arena.Step(2.2f);  // the scout's retreat keeps her invulnerable 2 s past her clip
      EXPECT_FALSE(f.stats->isUsingSkill);
      EXPECT_FALSE(f.stats->isUltimate);
      EXPECT_FALSE(AnimationSkill::IsGamePaused());
      EXPECT_EQ(engine::Time::timeScale(), 1.0f);
      EXPECT_EQ(f.rb->gravityScale(), 1.0f);
      EXPECT_FLOAT_EQ(f.rb->mass(), mass);
      EXPECT_TRUE(f.hub->unitCollider->enabled());
      EXPECT_FALSE(f.unit->isFullInvulnerable);
      EXPECT_FALSE(f.unit->isSemiInvulnerable);
    }
    EXPECT_GT(used, 0);
    arena.scene().Destroy(&foe->gameObject());
    arena.scene().Destroy(&ally->gameObject());
    Remove(f);
  }
}

// --- own mechanics ---------------------------------------------------------------------

TEST_F(RosterSkillsTest, TheScoutsSkillDComesOnlyAfterAHitAndBlinksAway) {
  kit::Fighter f = Kind("AgentScout");
  auto* s = dynamic_cast<Skill_AgentScout*>(f.skills);
  ASSERT_NE(s, nullptr);
  arena.Frames(2);
  ASSERT_TRUE(f.skill->cdSkillDReady);
  EXPECT_FALSE(f.skill->requirementSkillDReady) << "not before a hit";
  Hit tap;
  tap.amount = 1.0f;
  tap.hitSource = f.go;  // any hit counts
  tap.ApplyHitUnitBase(f.go);
  EXPECT_TRUE(f.skill->requirementSkillDReady);
  arena.Step(0.6f);

  f.hub->actionQueue = CharacterMainController::kSkillD;
  arena.Frames(1);
  ASSERT_TRUE(f.stats->isUsingSkill);
  EXPECT_FALSE(f.skill->requirementSkillDReady) << "used up until the next hit";
  engine::Collider2D* collider = f.hub->unitCollider.Get();
  arena.StepUntil([&] { return !collider->enabled(); }, 0.5f);
  ASSERT_FALSE(collider->enabled()) << "blinks without her collider";
  arena.Frames(3);
  EXPECT_LT(f.velocity().x, 0.0f) << "away from the way she faces";
  arena.Step(1.0f);
  EXPECT_TRUE(collider->enabled());
}

TEST_F(RosterSkillsTest, TheScoutIsBrokenOffOnlyByKnockDownsAndStunsAndGetsHerColliderBack) {
  kit::Fighter f = Kind("AgentScout");
  f.skill->OnSkillAttack.Invoke();
  Hit skillHit;
  skillHit.amount = 1.0f;
  skillHit.hitType = AttackType::Skill;
  skillHit.ApplyHitUnitBase(f.go);
  EXPECT_TRUE(f.stats->isUsingSkill) << "a plain skill hit does not break her skill";
  f.skills->ActionSkill("MoveStartOverride");
  ASSERT_FALSE(f.hub->unitCollider->enabled());
  Hit stun = skillHit;
  stun.stunDuration = 0.5f;
  f.unit->isFullInvulnerable = false;
  stun.ApplyHitUnitBase(f.go);
  EXPECT_FALSE(f.stats->isUsingSkill);
  EXPECT_TRUE(f.hub->unitCollider->enabled()) << "a blink cut off never leaves her without it";
}

TEST_F(RosterSkillsTest, TheScoutsRetreatBlindsHerBrainOnlyWhileSheHasSomewhereToRun) {
  kit::Fighter f = Kind("AgentScout");
  auto* brain = f.go->GetComponent<AI_Basic>();
  auto* retreat = f.go->GetComponentInChildren<SkillChecker_RetreatFarthest>();
  ASSERT_TRUE(brain && retreat);
  brain->targetDetectionLayer = engine::LayerMask::GetMask({"Enemy"});
  f.unit->isFullInvulnerable = true;  // as the skill D start left her
  f.skills->ActionSkill("Retreat");
  EXPECT_FALSE(retreat->isRetreat);
  EXPECT_EQ(brain->targetDetectionLayer, engine::LayerMask::GetMask({"Enemy"})) << "nowhere to run: she keeps her eyes";
  arena.Step(2.1f);
  EXPECT_FALSE(f.unit->isFullInvulnerable) << "2 s into the retreat";

  arena.Platform(20.0f, 2.0f, 3.0f);
  arena.Frames(1);
  f.skills->ActionSkill("Retreat");
  ASSERT_TRUE(retreat->isRetreat);
  EXPECT_EQ(brain->targetDetectionLayer, engine::LayerMask{}) << "notices no one while she runs";
  retreat->SkillRunningOutOfTime();
  EXPECT_EQ(brain->targetDetectionLayer, engine::LayerMask::GetMask({"Enemy"})) << "her saved layers back";
}

TEST_F(RosterSkillsTest, TheMedicHealsAlliesButNeverBuildingsAndOnlyWhenSomeoneIsNear) {
  kit::Fighter f = Kind("Medic");
  auto* s = dynamic_cast<Skill_Medic*>(f.skills);
  ASSERT_NE(s, nullptr);
  arena.Frames(2);
  EXPECT_FALSE(f.skill->requirementSkillAReady) << "alone: herself does not count";
  UnitBase* ally = dummies.Dummy({1.5f, 1}, Faction::player);
  UnitBase* tower = dummies.Dummy({-1.5f, 1}, Faction::player);
  tower->type = UnitType::building;
  for (UnitBase* u : {ally, tower, f.unit}) u->currentHealth = u->maxHealth * 0.5f;
  arena.Frames(2);
  EXPECT_TRUE(f.skill->requirementSkillAReady);
  const float heal = Skill_Medic::kHealOfDamage * f.go->GetComponent<CharacterBase>()->currentDMG;
  const float allyBefore = ally->currentHealth, selfBefore = f.unit->currentHealth, towerBefore = tower->currentHealth;
  s->ActionSkill("Heal");
  arena.Step(1.5f);
  EXPECT_NEAR(ally->currentHealth, allyBefore + heal, 1.0f);
  EXPECT_NEAR(f.unit->currentHealth, std::min(f.unit->maxHealth, selfBefore + heal), 1.0f) << "herself too";
  EXPECT_FLOAT_EQ(tower->currentHealth, towerBefore) << "no heal for buildings";
}

TEST_F(RosterSkillsTest, TheGunbotOverdrivesOnceWhenLowAndBurnsOut) {
  kit::Fighter f = Kind("Gunbot");
  auto* s = dynamic_cast<Skill_Gunbot*>(f.skills);
  ASSERT_NE(s, nullptr);
  s->overdriveHpDecreasePercent = 0.25f;
  arena.Frames(2);
  EXPECT_FALSE(f.skill->requirementSkillDReady) << "healthy";
  f.unit->currentHealth = f.unit->maxHealth * s->hpPercentRequirement;
  arena.Frames(2);
  EXPECT_TRUE(f.skill->requirementSkillDReady);
  const float cooldown = f.combat->basicAttackCooldown;
  const float speed = f.anim->speed;
  f.skill->OnSkillDefense.Invoke();
  arena.Step(1.0f);
  ASSERT_TRUE(s->isBuff);
  EXPECT_FLOAT_EQ(f.combat->basicAttackCooldown, cooldown * 0.5f);
  EXPECT_FLOAT_EQ(f.anim->speed, speed + s->buffAtkSpeed);
  EXPECT_FALSE(f.skill->requirementSkillDReady) << "never twice";
  const float left = f.unit->currentHealth;
  arena.Step(1.0f);
  EXPECT_NEAR(left - f.unit->currentHealth, 0.25f * f.unit->maxHealth, 0.02f * f.unit->maxHealth);
  arena.Step(3.0f);
  EXPECT_FALSE(f.unit->isAlive) << "burnt out";
}

TEST_F(RosterSkillsTest, AGunbotKilledWhileOverdrivenDiesOnce) {
  kit::Fighter f = Kind("Gunbot");
  auto* s = dynamic_cast<Skill_Gunbot*>(f.skills);
  ASSERT_NE(s, nullptr);
  int deaths = 0;
  f.unit->OnDie.Connect([&](engine::GameObject*, engine::Vec2) { ++deaths; }).Release();
  s->Overdrive();
  arena.Step(0.5f);
  f.unit->ReceiveInstantDamage(99999.0f, {0, 0});
  arena.Step(3.0f);
  EXPECT_EQ(deaths, 1);
}

class BlackWhipTest : public RosterSkillsTest {
 protected:
  void SetUp() override {
    RosterSkillsTest::SetUp();
    pooler = engine::Instantiate(engine::Assets::LoadTemplate("templates/fx/EffectPooler.json"), arena.scene());
    f = Kind("BlackWhip");
    s = dynamic_cast<Skill_BlackWhip*>(f.skills);
    ASSERT_NE(s, nullptr);
  }
  std::vector<Bullet*> Echoes() {
    std::vector<Bullet*> out;
    for (Bullet* b : arena.scene().FindObjectsOfType<Bullet>())
      if (b->gameObject().activeInHierarchy() && b->gameObject().name().rfind("echo_whip", 0) == 0) out.push_back(b);
    return out;
  }
  engine::GameObject* pooler = nullptr;
  kit::Fighter f;
  Skill_BlackWhip* s = nullptr;
};

TEST_F(BlackWhipTest, TheReachBuffStretchesHerHitBoxesAndEndsOnTime) {
  const engine::Vec2 basicSize = s->HBBasicAttack->size;
  const engine::Vec2 basicAt = s->HBBasicAttack->transform().localPosition();
  s->echoWhipTime = 2.0f;
  s->EchoWhipCheck();
  EXPECT_TRUE(Echoes().empty()) << "no echoes without the buff";
  s->ActionSkill("Buff Ulti");
  EXPECT_TRUE(f.skill->energyChargeDisable);
  EXPECT_EQ(s->HBBasicAttack->size, Skill_BlackWhip::kBasicReachSize);
  EXPECT_EQ(s->HBSkillA->size, Skill_BlackWhip::kSkillAReachSize);
  EXPECT_EQ(s->HBSkillA->transform().localPosition(), Skill_BlackWhip::kSkillAReachPosition);
  UnitBase* far = dummies.Dummy({14, 1});
  f.hub->actionQueue = CharacterMainController::kSkillA;
  arena.Step(1.0f);
  EXPECT_GT(ArenaDummies::Damage(far), 0.0f) << "a 14 m lash lands";
  arena.Step(1.2f);
  EXPECT_FALSE(s->isUltimateBuffActive);
  EXPECT_FALSE(f.skill->energyChargeDisable);
  EXPECT_EQ(s->HBBasicAttack->size, basicSize);
  EXPECT_EQ(s->HBBasicAttack->transform().localPosition(), basicAt);
}

TEST_F(BlackWhipTest, EchoWhipsFlyForwardAndBackwardWhileASkillDWindowIsOpen) {
  s->ActionSkill("Buff Ulti");
  s->EchoWhipCheck();
  arena.Frames(2);
  std::vector<Bullet*> echoes = Echoes();
  ASSERT_EQ(echoes.size(), 1u);
  EXPECT_GT(echoes[0]->rb->velocity().x, 0.0f) << "forward";
  EXPECT_EQ(s->fxEchoIndex, 1);
  s->hitSkillDActive = true;
  s->EchoWhipCheck();
  arena.Frames(2);
  echoes = Echoes();
  ASSERT_EQ(echoes.size(), 3u);
  int backward = 0;
  for (Bullet* b : echoes) backward += b->rb->velocity().x < 0.0f;
  EXPECT_EQ(backward, 1);
  EXPECT_EQ(s->fxEchoIndex, 1) << "two more launches wrap past the second echo";
  for (Bullet* b : echoes) EXPECT_EQ(b->side, Faction::player);
}

TEST_F(BlackWhipTest, HerBuffEndsWhenSheDies) {
  s->ActionSkill("Buff Ulti");
  f.unit->ReceiveInstantDamage(99999.0f, {0, 0});
  arena.Frames(2);
  EXPECT_FALSE(s->isUltimateBuffActive);
  EXPECT_FALSE(f.skill->energyChargeDisable);
  EXPECT_EQ(s->HBSkillA->size, s->skillASize);
}

}  // namespace
}  // namespace game::testing
