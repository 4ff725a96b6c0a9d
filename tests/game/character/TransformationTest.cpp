// The awakening on the shipped thunder speedster: the awakened look and double speed for
// its time, the normal look and speed after it, a second awakening that only adds time,
// and a fighter that dies awakened.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "game/character/CharacterMovement.h"
#include "game/character/Character_Transformation.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

constexpr const char* kSpeedster = "templates/fighters/ThunderSpeedster.json";

class TransformationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arena.Floor(-40, 40);
    f = arena.Spawn(kSpeedster, 0.0f);
    arena.Frames(2);
    t = f.go->GetComponent<Character_Transformation>();
    ASSERT_NE(t, nullptr);
    rig = f.go->GetComponentInChildren<engine::RigBuilder>();
    ASSERT_NE(rig, nullptr);
    f.move->moveSpeed = 8.0f;
  }
  bool Awakened() const { return rig->rig == t->transformation[1].rig; }

  kit::Arena arena;
  kit::Fighter f;
  Character_Transformation* t = nullptr;
  engine::RigBuilder* rig = nullptr;
};

TEST_F(TransformationTest, AwakeningDoublesTheSpeedInTheNewLookAndBothComeBackTwice) {
  engine::Animator* animator = f.hub->animator();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    engine::GameObject* before = rig->rigRoot();
    t->CharacterTransform();
    EXPECT_EQ(f.move->moveSpeed, 16.0f);
    EXPECT_TRUE(Awakened());
    EXPECT_NE(rig->rigRoot(), before) << "the new look is built";
    EXPECT_EQ(f.hub->animator(), animator) << "the hub keeps its animator, now on the new rig";
    arena.Step(t->awakeningDuration * 0.5f);
    EXPECT_TRUE(t->isAwakening);
    arena.Step(t->awakeningDuration * 0.5f + 0.1f);
    EXPECT_FALSE(t->isAwakening);
    EXPECT_EQ(f.move->moveSpeed, 8.0f);
    EXPECT_FALSE(Awakened());
  }
}

TEST_F(TransformationTest, ASecondAwakeningAddsTimeButNeverSavesTheDoubledSpeed) {
  t->CharacterTransform();
  arena.Step(1.0f);
  t->CharacterTransform();
  EXPECT_EQ(f.move->moveSpeed, 16.0f);
  EXPECT_NEAR(t->awakeningLeftTime, 2.0f * t->awakeningDuration - 1.0f, 0.05f);
  arena.Step(2.0f * t->awakeningDuration);
  EXPECT_EQ(f.move->moveSpeed, 8.0f) << "its own speed, not the doubled one";
}

TEST_F(TransformationTest, AFighterThatDiesAwakenedGetsItsOwnLookAndSpeedBack) {
  t->CharacterTransform();
  arena.Frames(2);
  f.unit->ReceiveInstantDamage(99999.0f, {});
  arena.Frames(1);
  EXPECT_FALSE(t->isAwakening);
  EXPECT_FALSE(Awakened());
  EXPECT_EQ(f.move->moveSpeed, 8.0f);
  t->CharacterTransform();
  EXPECT_FALSE(t->isAwakening) << "the dead do not awaken";
}

}  // namespace
}  // namespace game
