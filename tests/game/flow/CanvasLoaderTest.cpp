// The scene fade: 1 s out on real time, the load, 1 s in, and one load at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/battle/GameTime.h"
#include "game/flow/CanvasLoader.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CanvasLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    for (const char* name : {"Fade A", "Fade B", "Fade C"})
      engine::SceneManager::RegisterScene(name, [this, name](engine::Scene&) { loads.push_back(name); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Fade A"));
    loads.clear();
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    game::GameTime::Reset();
  }
  static void Step(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) engine::SceneManager::Step(kFrame);
  }
  std::vector<std::string> loads;
};

TEST_F(CanvasLoaderTest, FadesOutLoadsOnceAndFadesInOnRealTime) {
  game::GameTime::Request(game::TimeClaim::Pause, 0.0f);  // leaving from the pause menu
  ASSERT_TRUE(game::CanvasLoader::Go("Fade B"));
  game::CanvasLoader* loader = game::CanvasLoader::instance;
  ASSERT_NE(loader, nullptr);
  EXPECT_FALSE(game::CanvasLoader::Go("Fade C"));  // a second tap while the fade runs
  Step(0.5f);
  EXPECT_NEAR(loader->alpha(), 0.5f, 0.05f);
  EXPECT_TRUE(loads.empty());
  Step(0.55f);
  EXPECT_EQ(loads, std::vector<std::string>{"Fade B"});
  EXPECT_EQ(engine::SceneManager::activeScene()->name(), "Fade B");
  EXPECT_EQ(game::CanvasLoader::instance, loader);  // it came along
  EXPECT_FALSE(loader->MoveScene("Fade C"));        // still fading in
  EXPECT_GT(loader->alpha(), 0.9f);
  Step(1.05f);
  EXPECT_FALSE(loader->isFading());
  EXPECT_EQ(loader->alpha(), 0.0f);
  EXPECT_TRUE(loader->MoveScene("Fade C"));
  Step(2.1f);
  EXPECT_EQ(loads, (std::vector<std::string>{"Fade B", "Fade C"}));
}

TEST_F(CanvasLoaderTest, UnknownSceneIsRefusedAndTheMenuFallsBack) {
  EXPECT_FALSE(game::CanvasLoader::Go("No Such Scene"));
  Step(1.5f);
  EXPECT_TRUE(loads.empty());
  EXPECT_TRUE(game::CanvasLoader::SceneExists(game::CanvasLoader::MenuSceneName()));
}

}  // namespace
