/*
 * Checks loading scenes by name and what lives on between them. Scenes are registered as builder
 * functions; LoadSceneNow switches at once, while LoadScene waits for the end of the next Step.
 * The manager and the counters are static, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Keeper : Component {
  static inline Keeper* instance = nullptr;
  static inline int destroyed = 0;
  // Keeps the first instance across loads; a later one is marked for destruction.
  void Awake() override { KeepFirstOfKind(this, instance); }
  void OnDestroy() override {
    // A duplicate is destroyed as well, and it must not clear the pointer to the survivor.
    if (instance == this) instance = nullptr;
    ++destroyed;
  }
};

struct Local : Component {
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Keeper::destroyed = Local::destroyed = 0;
    SceneManager::RegisterScene("One", [](Scene& s) {
      s.CreateGameObject("Saved")->AddComponent<Keeper>();
      s.CreateGameObject("Stage")->AddComponent<Local>();
    });
    SceneManager::RegisterScene("Two", [](Scene& s) { s.CreateGameObject("Saved")->AddComponent<Keeper>(); });
  }
  void TearDown() override {
    // Takes the surviving Keeper down too, which clears instance for the next test.
    SceneManager::Shutdown();
    Time::Reset();
  }
};

TEST_F(SceneManagerTest, LoadsByNameKeepsSurvivorsAndOnlyTheFirstOfAKind) {
  std::vector<std::string> loaded;
  auto c = SceneManager::sceneLoaded().Connect([&](Scene& s) { loaded.push_back(s.name()); });
  ASSERT_TRUE(SceneManager::LoadSceneNow("One"));
  Keeper* first = Keeper::instance;
  ASSERT_NE(first, nullptr);
  SceneManager::Step(0.02f);

  SceneManager::LoadScene("Two");
  EXPECT_EQ(SceneManager::activeScene()->name(), "One") << "a load waits for the frame to end";
  SceneManager::Step(0.02f);
  EXPECT_EQ(SceneManager::activeScene()->name(), "Two");
  EXPECT_EQ(Local::destroyed, 1) << "the old scene's objects are gone";
  // For one frame after the load both Keepers exist, which is why the counts are read after this
  // step.
  SceneManager::Step(0.02f);  // the second Keeper destroys itself at the end of this frame
  EXPECT_EQ(Keeper::instance, first) << "the first of its kind survives";
  EXPECT_EQ(Keeper::destroyed, 1);
  EXPECT_EQ(SceneManager::activeScene()->FindObjectsOfType<Keeper>().size(), 1u);
  EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
}

TEST_F(SceneManagerTest, UnknownSceneKeepsTheCurrentOne) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("One"));
  // A failed load must return before the running scene is torn down.
  EXPECT_FALSE(SceneManager::LoadSceneNow("Nowhere"));
  EXPECT_EQ(SceneManager::activeScene()->name(), "One");
}

}  // namespace
