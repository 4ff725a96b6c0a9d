// The breakable props on the shipped templates: how walls take hits from mobs and
// bosses, crack and collapse in stacks; the barrel's fuse and blast; the spike trap's
// thrust; the boulder that only its creator launches; the enemy building's big blast.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ai/AI_Basic.h"
#include "game/destructibles/BarrelExplode.h"
#include "game/destructibles/Building.h"
#include "game/destructibles/DestroyableWall.h"
#include "game/destructibles/RockBoulder.h"
#include "game/destructibles/Shadow_Item.h"
#include "game/destructibles/Spike.h"
#include "game/hud/UI_EffectScreenWhite.h"
#include "game/objectives/DestroyableObjectCounter.h"
#include "game/units/CharacterCounter.h"
#include "tests/kit/FighterKit.h"

using namespace game;

namespace {

constexpr const char* kWall = "templates/props/DestroyableWall.json";
constexpr const char* kBarrel = "templates/props/Barrel.json";
constexpr const char* kBoulder = "templates/props/RockBoulder.json";
constexpr const char* kBuilding = "templates/props/EnemyBuilding.json";
constexpr const char* kSpike = "templates/props/SpikeTrap.json";

class PropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(3);
    arena.Floor(-30, 30);
  }

  engine::GameObject* Prop(const char* path, engine::Vec2 at) {
    return engine::Instantiate(engine::Assets::LoadTemplate(path), arena.scene(), at);
  }
  static UnitBase* Unit(engine::GameObject* g) { return g ? g->GetComponent<UnitBase>() : nullptr; }
  static Hit From(const kit::Fighter& f, float amount, float stagger = 0.0f) {
    Hit h;
    h.hitSource = f.go;
    h.amount = amount;
    h.staggerGive = stagger;
    h.force = {4, 3};
    return h;
  }

  kit::Arena arena{"Props arena"};
};

// Mobs get half of their damage given back, bosses deal theirs twice, the smashing kinds
// four times; the shake grows with the hit within its bounds.
TEST_F(PropsTest, AWallTakesHitsByTheAttackersKind) {
  auto smasherData = std::make_unique<CharacterData>();
  smasherData->unitName = "Smash Monster";
  struct Case {
    const char* what;
    UnitType type;
    bool smasher;
    float amount;
    float healthLost;
    float shakeAmount;
    float shakeDuration;
  };
  const Case cases[] = {
      {"a mob", UnitType::mob, false, 40, 20, 0.2f, 40.0f / 300.0f},
      {"an elite", UnitType::elite, false, 40, 40, 0.2f, 40.0f / 300.0f},
      {"a boss", UnitType::bos, false, 100, 200, 0.2f, 100.0f / 300.0f},
      {"a boss, harder", UnitType::bos, false, 150, 300, 0.3f, 0.5f},
      {"a smashing boss", UnitType::bos, true, 50, 200, 0.2f, 50.0f / 300.0f},
  };
  float x = -20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* wall = Prop(kWall, {x, 0});
    kit::Fighter attacker = arena.Spawn(kit::kGrunt, x - 1.2f, {.type = c.type});
    if (c.smasher) attacker.unit->unitData = smasherData.get();
    arena.Frames(2);
    UnitBase* unit = Unit(wall);
    const float before = unit->currentHealth;
    From(attacker, c.amount).ApplyHitUnitBase(wall);
    EXPECT_FLOAT_EQ(before - unit->currentHealth, c.healthLost);
    auto* dw = wall->GetComponent<DestroyableWall>();
    EXPECT_NEAR(dw->shake.shakeAmount, c.shakeAmount, 1e-4f);
    EXPECT_NEAR(dw->shake.shakeDuration, c.shakeDuration, 1e-4f);
    x += 8;
  }
  // The big end of the shake: 400 shakes by 0.7 for 1 s.
  PropShake shake;
  shake.Start(400);
  EXPECT_FLOAT_EQ(shake.shakeAmount, 0.7f);
  EXPECT_FLOAT_EQ(shake.shakeDuration, 1.0f);
}

TEST_F(PropsTest, TheCrackPictureFollowsTheHealthLeft) {
  const std::pair<float, int> cases[] = {{1.0f, 0}, {0.76f, 0}, {0.75f, 1}, {0.6f, 1}, {0.51f, 1},
                                         {0.5f, 2}, {0.26f, 2}, {0.25f, 3}, {0.0f, 3}, {-0.2f, 3}};
  for (auto [fraction, stage] : cases) EXPECT_EQ(DestroyableWall::CrackStage(fraction), stage) << fraction;

  // On the shipped wall: an elite's hit down to 60 % shows the first crack picture.
  engine::GameObject* wall = Prop(kWall, {0, 0});
  kit::Fighter elite = arena.Spawn(kit::kGrunt, -1.2f, {.type = UnitType::elite});
  arena.Frames(2);
  UnitBase* unit = Unit(wall);
  auto* dw = wall->GetComponent<DestroyableWall>();
  ASSERT_EQ(dw->wallCrackSprite.size(), 4u);
  From(elite, unit->maxHealth * 0.4f).ApplyHitUnitBase(wall);
  EXPECT_EQ(dw->crackStage(), 1);
  auto* picture = dw->wallSprite.Get();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->sprite.details.size(), dw->wallCrackSprite[1].details.size());
  EXPECT_NE(picture->sprite.details.size(), dw->wallCrackSprite[0].details.size());
}

// A mob's last blow kills the wall before its half comes back: the wall stays dead.
TEST_F(PropsTest, AHealBackNeverRevivesAWallThatJustDied) {
  engine::GameObject* wall = Prop(kWall, {0, 0});
  const engine::Ref<engine::GameObject> wallRef = wall;  // reads empty once the wall is gone
  kit::Fighter mob = arena.Spawn(kit::kGrunt, -1.2f);
  arena.Frames(2);
  UnitBase* unit = Unit(wall);
  unit->currentHealth = 30;
  From(mob, 40).ApplyHitUnitBase(wall);
  EXPECT_FALSE(unit->isAlive);
  EXPECT_LE(unit->currentHealth, 0.0f);
  arena.Frames(1);
  EXPECT_FALSE(wallRef);
}

// Walls of one kind stacked on the one that falls come down with it; a wall of another
// kind on top, and a wall of the same kind beside the stack, stay.
TEST_F(PropsTest, StackedWallsOfOneKindCollapseTogether) {
  engine::GameObject* low = Prop(kWall, {0, 0});
  engine::Ref<engine::GameObject> mid = Prop(kWall, {0, 1.5f});
  engine::Ref<engine::GameObject> high = Prop(kWall, {0, 3.0f});
  engine::Ref<engine::GameObject> other = Prop(kWall, {0, 4.5f});
  engine::Ref<engine::GameObject> beside = Prop(kWall, {3, 0});
  auto otherData = std::make_unique<CharacterData>();
  otherData->unitName = "Stone Wall";
  otherData->HP = 400;
  Unit(other.Get())->unitData = otherData.get();
  arena.Frames(2);
  Unit(low)->ReceiveInstantDamage(1e6f, {2, 4});
  arena.Frames(2);
  EXPECT_FALSE(mid);
  EXPECT_FALSE(high);
  EXPECT_TRUE(other);
  EXPECT_TRUE(beside);
  EXPECT_TRUE(Unit(beside.Get())->isAlive);
}

// Equal stagger only shakes it; more lights the one fuse, and a second blow meanwhile
// does not restart it. The blast hits a fighter once, though it has three colliders.
TEST_F(PropsTest, ABarrelLightsOnlyAboveItsResistanceAndBlastsEachUnitOnce) {
  engine::Ref<engine::GameObject> barrel = Prop(kBarrel, {0, 0});
  kit::Fighter hitter = arena.Spawn(kit::kDarerodIro, -1.0f, {.side = Faction::player, .player = true});
  kit::Fighter victim = arena.Spawn(kit::kGrunt, 1.2f);
  arena.Frames(2);
  auto* b = barrel->GetComponent<BarrelExplode>();
  From(hitter, 10, b->staggerResistance).ApplyHitUnitBase(barrel.Get());
  EXPECT_FALSE(b->isActive);
  EXPECT_GT(b->shake.shakeDuration, 0.0f);
  arena.Step(2.0f);
  ASSERT_TRUE(barrel);

  From(hitter, 10, b->staggerResistance + 0.1f).ApplyHitUnitBase(barrel.Get());
  EXPECT_TRUE(b->isActive);
  arena.Step(1.0f);
  From(hitter, 10, 5.0f).ApplyHitUnitBase(barrel.Get());
  const float before = victim.unit->currentHealth;
  const float blast = b->hit.amount;  // read while the barrel is still there
  arena.Step(0.4f);
  ASSERT_TRUE(barrel);
  arena.Step(0.2f);
  EXPECT_FALSE(barrel);
  EXPECT_FLOAT_EQ(before - victim.unit->currentHealth, blast);
}

// A fighter standing on the trap loses the damage once per thrust, not once a frame.
TEST_F(PropsTest, ASpikeThrustHitsAUnitOnce) {
  engine::GameObject* trap = Prop(kSpike, {0, 0});
  kit::Fighter mob = arena.Spawn(kit::kGrunt, 0.0f);
  mob.unit->maxHealth = mob.unit->currentHealth = 1000;
  auto* spike = trap->GetComponent<Spike>();
  const float start = mob.unit->currentHealth;
  // Warning, then one thrust of 1 s; the blows' stun and knock-back are let go between.
  arena.StepUntil([&] { return spike->isSpiking; }, 2.0f);
  arena.Step(0.9f);
  EXPECT_FLOAT_EQ(start - mob.unit->currentHealth, spike->damage);
  arena.StepUntil([&] { return !spike->isSpiking; }, 1.0f);
  mob.go->transform().SetPosition({0, 0.02f});
  arena.StepUntil([&] { return spike->isSpiking; }, 3.0f);
  arena.Step(0.5f);
  EXPECT_FLOAT_EQ(start - mob.unit->currentHealth, spike->damage * 2.0f);
}

// Inert for 1 s; then another fighter's blow only shows a number, the creator's launches it.
TEST_F(PropsTest, OnlyTheBouldersCreatorLaunchesIt) {
  engine::Ref<engine::GameObject> rock = Prop(kBoulder, {0, 0});
  kit::Fighter creator = arena.Spawn(kit::kGrunt, -1.2f);
  kit::Fighter other = arena.Spawn(kit::kBrawler, 1.2f);
  arena.Frames(2);
  auto* boulder = rock->GetComponent<RockBoulder>();
  UnitBase* unit = Unit(rock.Get());
  EXPECT_FALSE(unit->isAlive);
  boulder->RockInitialize(From(creator, 0));
  From(creator, 10).ApplyHitUnitBase(rock.Get());
  EXPECT_FALSE(boulder->isActive) << "hit while still inert";
  arena.Step(1.1f);
  ASSERT_TRUE(unit->isAlive);
  From(other, 10).ApplyHitUnitBase(rock.Get());
  EXPECT_FALSE(boulder->isActive);
  arena.Frames(5);
  EXPECT_TRUE(rock);
  Hit bat = From(creator, 10);
  bat.force = {8, 6};
  bat.ApplyHitUnitBase(rock.Get());
  EXPECT_TRUE(boulder->isActive);
}

// A barrel knocked into the air keeps its shadow on the street under it; out of the
// ground's reach the shadow hides, and it goes with the barrel.
TEST_F(PropsTest, APropsShadowStaysOnTheGroundUnderIt) {
  engine::Ref<engine::GameObject> barrel = Prop(kBarrel, {0, 0});
  auto* shadow = barrel->GetComponent<Shadow_Item>();
  ASSERT_NE(shadow, nullptr);
  barrel->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  barrel->transform().SetPosition({2, 3});
  arena.Frames(2);
  engine::Ref<engine::GameObject> mark = shadow->shadow;
  ASSERT_TRUE(mark);
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_NEAR(mark->transform().position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(mark->transform().position().y, 0.0f, 1e-3f);
  barrel->transform().SetPosition({2, shadow->rayGroundFinderLenght + 1});
  arena.Frames(2);
  EXPECT_FALSE(mark->activeSelf());
  engine::Component::Destroy(barrel.Get());
  arena.Frames(1);
  EXPECT_FALSE(mark);
}

// The building's death freezes its mobs; 2 s later the shared flash calls back and the
// blast knocks down the mobs on its layer however far; a second callback of the same
// flash, or any later one, never replays it.
TEST_F(PropsTest, ABuildingBlastsOnceHoweverOftenTheFlashCallsBack) {
  auto* registry = arena.scene().CreateGameObject("Destroyables")->AddComponent<DestroyableObjectCounter>();
  engine::GameObject* tower = Prop(kBuilding, {0, 0});
  kit::Fighter nearMob = arena.Spawn(kit::kGrunt, 3.0f, {.brain = true});
  kit::Fighter farMob = arena.Spawn(kit::kGrunt, 25.0f, {.brain = true});
  arena.Frames(3);
  ASSERT_EQ(registry->destroyableItems.size(), 1u);
  Unit(tower)->ReceiveInstantDamage(1e6f, {});
  arena.Frames(1);
  EXPECT_FALSE(nearMob.go->GetComponent<AI_Basic>()->enabled());
  EXPECT_FALSE(farMob.go->GetComponent<AI_Basic>()->enabled());
  EXPECT_TRUE(nearMob.unit->isAlive);
  auto* building = tower->GetComponent<Building>();
  arena.StepUntil([&] { return building->blasts() > 0; }, 3.0f);
  EXPECT_EQ(building->blasts(), 1);
  EXPECT_TRUE(registry->destroyableItems.empty());
  EXPECT_FALSE(nearMob.unit->isAlive);
  EXPECT_FALSE(farMob.unit->isAlive);
  EXPECT_FALSE(tower->activeSelf());

  auto flashes = arena.scene().FindObjectsOfType<UI_EffectScreenWhite>(true);
  ASSERT_FALSE(flashes.empty());
  kit::Fighter late = arena.Spawn(kit::kGrunt, 5.0f);
  arena.Frames(2);
  flashes.front()->EffectCall();
  flashes.front()->EffectCall();
  EXPECT_EQ(building->blasts(), 1);
  EXPECT_TRUE(late.unit->isAlive);
}

}  // namespace
