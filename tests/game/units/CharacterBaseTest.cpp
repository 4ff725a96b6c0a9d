// Character data as content, the live damage value under buffs, and the flag block's
// start-up copy.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/units/CharacterBase.h"
#include "tests/game/units/UnitTestKit.h"

using namespace game;
using unittest::UnitWorld;

namespace {

// Takes the place of the component that receives the stagger resistance. The field starts at -1, a
// value MakeFighter never supplies, so reading 2 later proves that the setter was called.
struct FakeReaction : engine::Component, StaggerReceiver {
  float staggerResistance = -1;
  void SetStaggerResistance(float v) override { staggerResistance = v; }
};

class CharacterBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Time::Reset(); }

  // A fighter of a kind with Damage 20 and a few combo tables.
  UnitBase* MakeFighter() {
    // The edits go to the last record in world.data, the one belonging to the unit just made, so
    // they must come before another Make. They must also precede the first stepped frame, because
    // the components copy the kind's values when they start.
    auto* unit = world.Make({.name = "Fighter"});
    auto* d = world.data.back().get();
    d->Damage = 20;
    d->staggerResist = 2;
    d->hasStaggerResistBar = true;
    d->isFlying = true;
    d->painIntensity = {1, 1, 3};
    d->dashDuration = {0.1f, 0.2f};
    d->forceGround = {{1, 0}, {2, 1}};
    return unit;
  }
  UnitWorld world;
};

TEST_F(CharacterBaseTest, DamageIncreaseBuffScalesDamageUntilItExpires) {
  UnitBase* unit = MakeFighter();
  auto* reaction = unit->gameObject().AddComponent<FakeReaction>();
  auto* base = unit->gameObject().AddComponent<CharacterBase>();
  // The component has to start before its damage can be read; this frame brings the kind's Damage
  // of 20 into currentDMG.
  world.scene.StepFrames(1);
  EXPECT_FLOAT_EQ(base->currentDMG, 20);
  unit->TakeStatus({"DamageIncrease", 0.5f, 1});
  // The amount is a fraction added to the base: 20 * (1 + 0.5) = 30.
  EXPECT_FLOAT_EQ(base->currentDMG, 30);
  unit->TakeStatus({"DamageIncrease", 0.8f, 1});
  // The merged amount of 0.8 would give 20 * 1.8 = 36 if the damage were worked out again.
  EXPECT_FLOAT_EQ(base->currentDMG, 30) << "a stronger request merged into the running buff keeps the damage";
  world.scene.StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(base->currentDMG, 20);
  (void)reaction;
}

TEST_F(CharacterBaseTest, HealThroughTheCharacterIsCappedAndAnnounced) {
  UnitBase* unit = MakeFighter();
  auto* base = unit->gameObject().AddComponent<CharacterBase>();
  world.scene.StepFrames(1);
  int unitHeard = 0, characterHeard = 0;
  auto a = unit->OnRecieveHp.Connect([&](const Hit*, engine::GameObject*) { ++unitHeard; });
  auto b = base->OnRecieveHP.Connect([&] { ++characterHeard; });
  // With a maximum of 100, a heal of 50 from 80 would reach 130, so the result shows the cap. One
  // call must reach both the unit's listener and the character's own.
  unit->currentHealth = 80;
  base->RecieveHP(50);
  EXPECT_FLOAT_EQ(unit->currentHealth, 100);
  EXPECT_EQ(unitHeard, 1);
  EXPECT_EQ(characterHeard, 1);
}

TEST_F(CharacterBaseTest, StatsCopyTheKindAtStart) {
  engine::Scene& scene = world.scene;
  UnitBase* unit = MakeFighter();
  auto* reaction = unit->gameObject().AddComponent<FakeReaction>();
  auto* stats = unit->GetComponent<Stats>();
  // Read before any frame has run, these are the flag block's own defaults, so the values checked
  // after the step must come from the start-up copy.
  EXPECT_TRUE(stats->isFacingRight);
  EXPECT_FLOAT_EQ(stats->energyUHitted, 1.25f);
  EXPECT_FLOAT_EQ(stats->energyUDefendedHit, 0.8f);
  scene.StepFrames(1);
  EXPECT_TRUE(stats->hasStaggerBar);
  // The flag has another name on each side: isFlying in the kind becomes canFly here, and
  // hasStaggerResistBar becomes hasStaggerBar.
  EXPECT_TRUE(stats->canFly);
  EXPECT_FLOAT_EQ(reaction->staggerResistance, 2);
  EXPECT_EQ(stats->painIntensity, (std::vector<float>{1, 1, 3}));
  EXPECT_EQ(stats->animDashToHitDuration, (std::vector<float>{0.1f, 0.2f}));
  ASSERT_EQ(stats->forceGround.size(), 2u);
  EXPECT_EQ(stats->forceGround[1], engine::Vec2(2, 1));
  EXPECT_EQ(stats->atkCounter, 0);
}

TEST(CharacterDataTest, ShippedKindsLoadWithTheirTables) {
  // The capture opens before the first load, so an error logged while reading one of the files is
  // still held when the log is checked after the loop.
  engine::LogCapture log;
  for (const char* path : {"characters/DarerodIro.json", "characters/ReravarPrime.json", "characters/Grunt.json",
                           "characters/Enforcer.json", "characters/TrainingDummy.json"}) {
    SCOPED_TRACE(path);
    auto* data = engine::Assets::Load<CharacterData>(path);
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->unitName.empty());
    EXPECT_GT(data->HP, 0);
    // Every per-step table covers the longest combo the kind has.
    size_t steps = std::max(data->forceGround.size(), data->forceAir.size());
    // The longer of the ground and air combos sets the minimum. With 4 ground steps and 3 air
    // steps, each table needs at least 4 entries; extra entries are allowed.
    for (auto* table : {&data->damageComboPercent, &data->staggerGive, &data->painIntensity, &data->atkDirection,
                        &data->dashDuration})
      EXPECT_GE(table->size(), steps);
  }
  EXPECT_FALSE(log.Contains("error")) << log.Text();
}

}  // namespace
