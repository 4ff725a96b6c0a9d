// The one owner of the time scale: the lowest request wins, and releasing restores.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/battle/BattleState.h"
#include "game/battle/GameTime.h"

namespace {

using game::GameTime;
using game::TimeClaim;

class GameTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { GameTime::Reset(); }
  void TearDown() override {
    GameTime::Reset();
    engine::Time::Reset();
  }
};

TEST_F(GameTimeTest, LowestRequestApplies) {
  struct Step {
    bool request;  // false: release
    TimeClaim who;
    float scale;
    float applied;
    bool stopped;  // BattleState::IsTimeStopped
  };
  const std::vector<Step> steps = {
      {true, TimeClaim::SlowMotion, 0.5f, 0.5f, false},
      {true, TimeClaim::HitStop, 0.0f, 0.0f, false},
      {true, TimeClaim::HitStop, 0.8f, 0.5f, false},  // the hit-stop's return passes the slow motion
      {true, TimeClaim::Pause, 0.0f, 0.0f, true},
      {false, TimeClaim::HitStop, 0, 0.0f, true},     // a hit-stop ending under the menu keeps it frozen
      {true, TimeClaim::WorldStop, 0.0f, 0.0f, true},
      {false, TimeClaim::Pause, 0, 0.0f, true},       // the ultimate still holds the world
      {false, TimeClaim::WorldStop, 0, 0.5f, false},
      {true, TimeClaim::SlowMotion, 7.0f, 1.0f, false},  // clamped to full speed
      {false, TimeClaim::SlowMotion, 0, 1.0f, false},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const Step& s = steps[i];
    if (s.request) GameTime::Request(s.who, s.scale);
    else GameTime::Release(s.who);
    EXPECT_FLOAT_EQ(GameTime::Scale(), s.applied);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), s.applied);
    EXPECT_EQ(game::BattleState::IsTimeStopped(), s.stopped);
  }
}

TEST_F(GameTimeTest, ResetReleasesEveryClaim) {
  GameTime::Request(TimeClaim::Pause, 0.0f);
  GameTime::Request(TimeClaim::HitStop, 0.2f);
  GameTime::Reset();
  EXPECT_FALSE(GameTime::IsHeld(TimeClaim::Pause));
  EXPECT_FLOAT_EQ(GameTime::Requested(TimeClaim::HitStop), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameTimeTest, ASceneLoadStartsWithTimeRunning) {
  // Left during a hit-stop under the pause menu: the camera saw time stopped and kept its claim.
  engine::SceneManager::RegisterScene("Time Next", [](engine::Scene&) {});
  GameTime::Request(TimeClaim::HitStop, 0.3f);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Time Next"));
  EXPECT_FALSE(GameTime::IsHeld(TimeClaim::HitStop));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  engine::SceneManager::Shutdown();
}

}  // namespace
