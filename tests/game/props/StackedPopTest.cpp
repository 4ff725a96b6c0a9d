// Block pops from the shipped effect pool: two shown at once near one another stand on
// separate lines, a pop elsewhere keeps its own line, and a freed line is reused.
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/props/EffectPooler.h"
#include "game/props/StackedPop.h"

namespace game {
namespace {

class StackedPopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Random::Seed(1);
    engine::Physics::LoadSettings();
    ASSERT_TRUE(engine::Instantiate(engine::Assets::LoadTemplate("templates/fx/EffectPooler.json"), scene));
    pool = EffectPooler::instance;
    ASSERT_NE(pool, nullptr);
  }
  // The word's height above the pop's origin.
  static float WordHeight(engine::GameObject* pop) {
    return pop->transform().Find("Label")->position().y - pop->transform().position().y;
  }
  engine::Scene scene;
  EffectPooler* pool = nullptr;
};

TEST_F(StackedPopTest, OverlappingBlocksStackAndAFreedLineIsReused) {
  engine::GameObject* first = pool->Generate("damage_block", {0.0f, 1.0f});
  engine::GameObject* second = pool->Generate("damage_block", {0.3f, 1.05f});
  engine::GameObject* apart = pool->Generate("damage_block", {6.0f, 1.0f});
  ASSERT_TRUE(first && second && apart);
  scene.StepFrames(1);
  const float base = WordHeight(first);
  EXPECT_GE(WordHeight(second) - base, 0.3f) << "the second word sits a line above the first";
  EXPECT_FLOAT_EQ(WordHeight(apart), base) << "a pop far away keeps the first line";

  // While the second still shows, a third near it takes the line the first held
  // only once the first has gone.
  scene.StepSeconds(0.2f);
  engine::GameObject* third = pool->Generate("damage_block", {0.1f, 1.0f});
  scene.StepFrames(1);
  EXPECT_GE(WordHeight(third) - WordHeight(second), 0.3f) << "two lines taken: the third goes on top";
  scene.StepSeconds(0.25f);  // first and second have ended
  engine::GameObject* fourth = pool->Generate("damage_block", {0.0f, 1.0f});
  scene.StepFrames(1);
  ASSERT_NE(fourth, third);
  EXPECT_NEAR(WordHeight(fourth), base, 1e-4f) << "the lowest free line is used again";
}

}  // namespace
}  // namespace game
