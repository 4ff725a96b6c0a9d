// The mechanics that belong to one kind each, on the shipped fighters: the mortar's mine
// volley, the mutant's parasite throw, the ninja's shuriken and orbs, the lightning bolt,
// the jetpack raider's homing dive, the speedster's dash and recharge, the footman's
// lunge, the rifleman's harmless long aim; and the grounded skill A of every kind built
// on the ground requirement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/skills/BulletActivated.h"
#include "game/skills/Bullet_Mine.h"
#include "game/skills/Skill_MercJetpack.h"
#include "game/skills/Skill_Mortar.h"
#include "game/skills/Skill_Mutant.h"
#include "game/skills/Skill_NinjaShuriken.h"
#include "game/skills/Skill_Speedtron.h"
#include "game/skills/Skill_ViolentLightning.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

constexpr const char* kMortar = "templates/fighters/Mortar.json";
constexpr const char* kMutant = "templates/fighters/Mutant.json";
constexpr const char* kNinja = "templates/fighters/NinjaShuriken.json";
constexpr const char* kLightning = "templates/fighters/ViolentLightning.json";
constexpr const char* kJetpack = "templates/fighters/MercJetpack.json";
constexpr const char* kSpeedtron = "templates/fighters/Speedtron.json";

class KindMechanicsTest : public ::testing::Test {
 protected:
  static constexpr float kDummyHealth = 1000.0f;

  void SetUp() override { arena.Floor(-40, 40); }

  kit::Fighter Kind(const char* path, float x = 0.0f, kit::SpawnOptions o = {}) {
    kit::Fighter f = arena.Spawn(path, x, o);
    arena.Frames(2);
    return f;
  }
  // A still unit on `side`'s layer, standing on the floor.
  UnitBase* Dummy(float x, Faction side, float y = 1.0f) {
    engine::GameObject* g = arena.scene().CreateDormant("Dummy");
    g->transform().SetPosition({x, y});
    g->SetLayer(engine::Layers::NameToLayer(side == Faction::enemy ? "Enemy" : "Player"));
    g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    g->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 2.0f});
    auto* unit = g->AddComponent<UnitBase>();
    dummyData.HP = kDummyHealth;
    unit->unitData = &dummyData;
    unit->maxHealth = unit->currentHealth = kDummyHealth;
    unit->unitFaction = side;
    arena.scene().FinishBuilding(g);
    return unit;
  }
  const Hit& Watch(UnitBase* unit) {
    received.emplace_back();
    Hit* slot = &received.back();
    unit->OnTakeHit.Connect([slot](const Hit* h, engine::GameObject*) { *slot = *h; }).Release();
    return *slot;
  }
  template <class T>
  std::vector<T*> Active() {
    std::vector<T*> out;
    for (T* t : arena.scene().FindObjectsOfType<T>())
      if (t->gameObject().activeInHierarchy()) out.push_back(t);
    return out;
  }
  static bool ColliderOn(const kit::Fighter& f) { return f.hub->unitCollider->enabled(); }

  kit::Arena arena;
  CharacterData dummyData;
  std::list<Hit> received;
};

TEST_F(KindMechanicsTest, MortarVolleySpreadsMinesSixApartAroundAFoeInReachAllOfOneSign) {
  kit::Fighter mortar = Kind(kMortar, 0.0f, {.facing = -1.0f});
  auto* s = dynamic_cast<Skill_Mortar*>(mortar.skills);
  ASSERT_NE(s, nullptr);
  mortar.skill->cdSkillA = 0.0f;
  arena.Frames(3);
  EXPECT_FALSE(mortar.skill->requirementSkillAReady) << "nobody within the combat reach";

  Dummy(-5.0f, Faction::player);
  arena.Frames(2);
  ASSERT_TRUE(mortar.skill->requirementSkillAReady);
  s->ActionSkill("LaunchBullet");
  std::vector<Bullet_Mine*> mines = Active<Bullet_Mine>();
  ASSERT_EQ(mines.size(), 3u);
  for (Bullet_Mine* m : mines) {
    EXPECT_FLOAT_EQ(m->hit.intensity, -std::fabs(s->mineHit.intensity)) << "the facing at launch";
    EXPECT_EQ(m->hit.hitSource.Get(), mortar.go);
    EXPECT_FLOAT_EQ(m->mineAutoExplodeTimeAmount, mortar.skill->baseCdSkillA);
  }
  arena.StepUntil([&] { return std::all_of(mines.begin(), mines.end(), [](Bullet_Mine* m) { return m->isMineSet; }); }, 4.0f);
  std::vector<float> xs;
  for (Bullet_Mine* m : mines) xs.push_back(m->transform().position().x);
  std::sort(xs.begin(), xs.end());
  const float expected[] = {-11.0f, -5.0f, 1.0f};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(xs[i], expected[i], 0.6f) << "mine " << i;
}

TEST_F(KindMechanicsTest, MortarWhoseFoeIsGoneAtTheLaunchFrameFiresNothing) {
  kit::Fighter mortar = Kind(kMortar, 0.0f, {.facing = -1.0f});
  auto* s = dynamic_cast<Skill_Mortar*>(mortar.skills);
  ASSERT_NE(s, nullptr);
  mortar.skill->cdSkillA = 0.0f;
  UnitBase* foe = Dummy(-5.0f, Faction::player);
  arena.Frames(2);
  ASSERT_TRUE(s->targetLaunch);
  arena.scene().DestroyImmediate(&foe->gameObject());
  s->ActionSkill("LaunchBullet");
  EXPECT_TRUE(Active<Bullet_Mine>().empty());
}

TEST_F(KindMechanicsTest, MutantThrowsItsParasiteOnceAsAnUncountedAllyAndLosesSkillD) {
  for (Faction side : {Faction::enemy, Faction::player}) {
    SCOPED_TRACE(side == Faction::enemy ? "enemy mutant" : "player's mutant");
    kit::Fighter mutant = Kind(kMutant, side == Faction::enemy ? 0.0f : 10.0f, {.side = side});
    auto* s = dynamic_cast<Skill_Mutant*>(mutant.skills);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->parasite && s->parasite->activeSelf());
    s->ActionSkill("ThrowParasite");
    s->ActionSkill("ThrowParasite");
    arena.Frames(2);
    int thrown = 0;
    for (UnitBase* u : arena.scene().FindObjectsOfType<UnitBase>())
      if (u->gameObject().GetComponent<Stats>() && u->gameObject().GetComponent<Stats>()->isNotCountAsEnemy) {
        ++thrown;
        EXPECT_EQ(u->unitFaction, side);
        EXPECT_EQ(u->gameObject().layer(), engine::Layers::NameToLayer(side == Faction::enemy ? "Enemy" : "Player"));
        EXPECT_GT(u->GetComponent<engine::Rigidbody2D>()->velocity().y, 0.0f) << "thrown up";
      }
    EXPECT_EQ(thrown, 1) << "a second throw event finds no parasite";
    EXPECT_FALSE(mutant.skill->isSkillDOn);
    EXPECT_FALSE(s->parasite->activeSelf());
    for (UnitBase* u : arena.scene().FindObjectsOfType<UnitBase>())
      if (u->GetComponent<Stats>() && u->GetComponent<Stats>()->isNotCountAsEnemy) arena.scene().DestroyImmediate(&u->gameObject());
  }
}

TEST_F(KindMechanicsTest, ShurikenCarriesSkillAsHitAndAnOrbBurstsIntoAKnockDown) {
  kit::Fighter ninja = Kind(kNinja, 0.0f, {.facing = -1.0f, .player = true});
  auto* s = dynamic_cast<Skill_NinjaShuriken*>(ninja.skills);
  ASSERT_NE(s, nullptr);
  Bullet* orb = s->LaunchOrb(s->skillAPoint.Get(), Skill_NinjaShuriken::kOrbSpeed);
  ASSERT_NE(orb, nullptr);
  EXPECT_FLOAT_EQ(orb->hit.amount, ninja.skills->CurrentDamage() * Skill_NinjaShuriken::kOrbHitShare);
  EXPECT_FALSE(orb->hit.isKnockdownHit);
  // Dropped beside a foe, the orb hangs where it was dropped and bursts.
  UnitBase* foe = Dummy(s->skillDPoint->transform().position().x - 1.2f, Faction::enemy);
  const Hit& got = Watch(foe);
  Bullet* dropped = s->LaunchOrb(s->skillDPoint.Get(), 0.0f);
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->hit.force, engine::Vec2{});
  const float damage = ninja.skills->CurrentDamage();
  arena.StepUntil([&] { return got.isKnockdownHit; }, 3.0f);
  EXPECT_TRUE(got.isKnockdownHit);
  EXPECT_NEAR(dropped->transform().position().x, s->skillDPoint->transform().position().x, 0.05f) << "it hung still";
  EXPECT_NEAR(got.amount, damage * Skill_NinjaShuriken::kOrbBlastShare, 0.01f);

  // The shuriken that takes over an orb ended early (it met a wall) flies at its own
  // speed and never bursts.
  arena.scene().DestroyImmediate(&foe->gameObject());  // nothing in the shuriken's way
  Bullet* early = s->LaunchOrb(s->skillAPoint.Get(), Skill_NinjaShuriken::kOrbSpeed);
  ASSERT_NE(early, nullptr);
  early->DisableBullet();
  Bullet* star = s->LaunchShuriken();
  ASSERT_NE(star, nullptr);
  EXPECT_FLOAT_EQ(star->speed, s->shurikenSpeed);
  EXPECT_FLOAT_EQ(star->hit.amount, s->hitSkillA.amount);
  EXPECT_FLOAT_EQ(star->hit.force.x, -std::fabs(s->hitSkillA.force.x));
  EXPECT_LT(star->GetComponent<engine::Rigidbody2D>()->velocity().x, -10.0f);
  arena.Step(1.5f);
  EXPECT_TRUE(star->gameObject().activeSelf()) << "an old orb countdown burst the shuriken";
}

TEST_F(KindMechanicsTest, LightningBoltFliesFastAndHitsTheFirstFoeForTwoAndAHalfTimesDamage) {
  kit::Fighter villain = Kind(kLightning, 0.0f, {.facing = 1.0f});
  auto* s = dynamic_cast<Skill_ViolentLightning*>(villain.skills);
  ASSERT_NE(s, nullptr);
  UnitBase* near = Dummy(8.0f, Faction::player);
  UnitBase* far = Dummy(12.0f, Faction::player);
  Bullet* bolt = s->SpawnBolt();
  ASSERT_NE(bolt, nullptr);
  EXPECT_NEAR(bolt->GetComponent<engine::Rigidbody2D>()->velocity().x, Skill_ViolentLightning::kBoltSpeed, 1.0f);
  const float damage = villain.skills->CurrentDamage() * Skill_ViolentLightning::kBoltDamageShare;
  arena.Step(0.5f);
  EXPECT_NEAR(kDummyHealth - near->currentHealth, damage, 0.5f);
  EXPECT_EQ(far->currentHealth, kDummyHealth);
  // Skill A's own hit step deals nothing: the bolt is its damage.
  UnitBase* close = Dummy(1.0f, Faction::player);
  s->ActionSkill("SkillAHitStart");
  s->HitSkillA();
  EXPECT_EQ(close->currentHealth, kDummyHealth);
}

TEST_F(KindMechanicsTest, JetpackPicksTheNearestLivingFoeAndPicksAgainWhenItFalls) {
  kit::Fighter merc = Kind(kJetpack, 0.0f, {.facing = 1.0f});
  auto* s = dynamic_cast<Skill_MercJetpack*>(merc.skills);
  ASSERT_NE(s, nullptr);
  s->GetTarget();
  EXPECT_EQ(s->targetInAim.Get(), merc.go) << "nobody in range: itself";
  UnitBase* far = Dummy(6.0f, Faction::player);
  UnitBase* near = Dummy(-3.0f, Faction::player);
  Dummy(2.0f, Faction::enemy);  // its own side is never a target
  UnitBase* dead = Dummy(1.0f, Faction::player);
  dead->isAlive = false;
  s->GetTarget();
  EXPECT_EQ(s->targetInAim.Get(), &near->gameObject());

  s->SkillD();
  s->ActionSkill("Move Start");
  EXPECT_FALSE(ColliderOn(merc));
  arena.Frames(10);
  EXPECT_LT(merc.position().x, 0.0f) << "drifts toward the mark";
  near->isAlive = false;
  arena.Frames(2);
  EXPECT_EQ(s->targetInAim.Get(), &far->gameObject()) << "the mark fell: the next one";
  s->ActionSkill("Lock Target");
  EXPECT_EQ(s->lockedTargetPosition, far->transform().position());
  s->ActionSkill("Move2Start");
  arena.Step(1.0f);
  EXPECT_NEAR(merc.position().x, 6.0f, 0.3f) << "the dive ends on the locked point";
}

TEST_F(KindMechanicsTest, JetpackCutShortByAHitOrByDeathGetsItsColliderAndWeightBack) {
  for (bool dies : {false, true}) {
    SCOPED_TRACE(dies ? "dies mid-dive" : "interrupted mid-dive");
    kit::Fighter merc = Kind(kJetpack, dies ? 20.0f : 0.0f, {.facing = 1.0f});
    auto* s = dynamic_cast<Skill_MercJetpack*>(merc.skills);
    ASSERT_NE(s, nullptr);
    s->SkillD();
    s->ActionSkill("Move Start");
    ASSERT_FALSE(ColliderOn(merc));
    if (dies) merc.unit->ReceiveInstantDamage(99999.0f, {});
    else s->SkillInterupted();
    EXPECT_TRUE(ColliderOn(merc));
    EXPECT_EQ(merc.rb->gravityScale(), 1.0f);
    EXPECT_FALSE(s->isSkillActive);
    EXPECT_FALSE(s->fxAim->activeSelf());
  }
}

TEST_F(KindMechanicsTest, SpeedtronDashesUntouchableAndItsBlinkRechargesSkillA) {
  kit::Fighter bot = Kind(kSpeedtron, 0.0f, {.facing = 1.0f, .player = true});
  auto* s = dynamic_cast<Skill_Speedtron*>(bot.skills);
  ASSERT_NE(s, nullptr);
  s->SkillA();
  s->ActionSkill("MoveStart");
  EXPECT_FALSE(ColliderOn(bot));
  arena.Frames(20);
  EXPECT_NEAR(bot.velocity().x, 20.0f, 0.5f);
  s->ActionSkill("MoveFinish");
  EXPECT_TRUE(ColliderOn(bot));
  EXPECT_EQ(bot.velocity(), engine::Vec2{});

  bot.skill->cdSkillA = 4.0f;
  s->ActionSkill("ReCharge");
  EXPECT_EQ(bot.skill->cdSkillA, 0.0f);

  // A dash whose clip is cut off (the skill no longer in use) gives the collider back.
  s->ActionSkill("MoveStart");
  bot.stats->isUsingSkill = false;
  arena.Frames(1);
  EXPECT_TRUE(ColliderOn(bot));
}

TEST_F(KindMechanicsTest, SpeedtronKnockHitThrowsTenTimesHigherForDoubleDamage) {
  for (bool knock : {false, true}) {
    SCOPED_TRACE(knock ? "knock hit" : "normal hit");
    kit::Fighter bot = Kind(kSpeedtron, knock ? 20.0f : 0.0f, {.facing = -1.0f, .player = true});
    UnitBase* foe = Dummy(bot.position().x - 1.0f, Faction::enemy);
    const Hit& got = Watch(foe);
    bot.skills->isKnockHit = knock;
    bot.skills->enemiesHit.clear();
    bot.skills->HitSkillA();
    const Hit& t = bot.skills->hitSkillA;
    EXPECT_FLOAT_EQ(got.force.x, -std::fabs(t.force.x) * (knock ? 1.5f : 1.0f));
    EXPECT_FLOAT_EQ(got.force.y, t.force.y * (knock ? 10.0f : 1.0f));
    EXPECT_NEAR(got.amount, t.amount * bot.skills->CurrentDamage() * (knock ? 2.0f : 1.0f), 1e-3f);
    EXPECT_EQ(got.isKnockdownHit, knock);
  }
}

TEST_F(KindMechanicsTest, FootmanLungesAlongItsFacingAndTheRiflesLongShotHurtsNobody) {
  kit::Fighter footman = Kind("templates/fighters/SpearFootman.json", 0.0f, {.facing = -1.0f});
  footman.skills->ActionSkill("ForceMove");
  EXPECT_LT(footman.velocity().x, -5.0f);

  kit::Fighter rifle = Kind("templates/fighters/RifleLongShot.json", 10.0f, {.facing = 1.0f});
  UnitBase* foe = Dummy(rifle.skills->skillAPoint->transform().position().x, Faction::player);
  rifle.stats->isUsingSkill = true;
  rifle.skills->ActionSkill("SkillAHitStart");
  arena.Frames(10);
  EXPECT_EQ(foe->currentHealth, kDummyHealth);
}

// Every kind whose skill A is a grounded strike: held in the air, allowed on the ground.
TEST_F(KindMechanicsTest, GroundedStrikersUseSkillAOnlyStanding) {
  const char* kinds[] = {"MercFiresword", "SpearFootman", "ThugBest", "ThugBetter", "ThugbotBetter"};
  float x = -30.0f;
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    kit::Fighter f = Kind((std::string("templates/fighters/") + kind + ".json").c_str(), x += 10.0f, {.y = 5.0f});
    f.skill->cdSkillA = 0.0f;
    arena.Frames(2);
    EXPECT_FALSE(f.skill->requirementSkillAReady) << "in the air";
    arena.StepUntil([&] { return f.stats->onGround; }, 3.0f);
    f.skill->cdSkillA = 0.0f;
    arena.Frames(2);
    EXPECT_TRUE(f.skill->requirementSkillAReady);
  }
}

}  // namespace
}  // namespace game
