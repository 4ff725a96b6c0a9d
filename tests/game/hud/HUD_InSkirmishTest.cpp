// The battle HUD on the shipped Skirmish scene, played unattended for a few seconds as
// the executable plays it: the report's boss bar reads the boss's health over its maximum.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/run/LaunchOptions.h"
#include "game/run/RunReport.h"
#include "game/hud/HUD_Arena.h"
#include "game/hud/HUD_HpBar.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

// Clock, input, random numbers and launch options are shared by the whole process, so they are set
// before the scene loads, and autoplay is switched off again afterwards for later tests.
class HUD_InSkirmishTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Input::Reset();
    // A fixed seed makes the unattended fight draw the same random numbers on every run.
    engine::Random::Seed(1);
    engine::Physics::LoadSettings();
    engine::UseSceneFiles();
    Launch().fighter.clear();
    Launch().autoplay = true;
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::Input::Reset();
    Launch().autoplay = false;
  }
};

TEST_F(HUD_InSkirmishTest, TheBossBarShowsTheBossesHealthOverItsMaximum) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Skirmish"));
  // 480 frames of 1/60 s make 8 seconds of battle, time enough for the boss to be hit.
  for (int frame = 0; frame < 8 * 60; ++frame) engine::SceneManager::Step(1.0f / 60.0f);
  ASSERT_NE(HUD_Arena::instance, nullptr);
  ASSERT_FALSE(HUD_Arena::instance->bosses().empty());
  const UnitBase* boss = HUD_Arena::instance->bosses().front().Get();
  // The list holds handles rather than plain pointers, so an entry can exist and still give null.
  ASSERT_NE(boss, nullptr);

  const nlohmann::json report = RunReport::Build();
  const nlohmann::json& bar = report["hud"]["bars"][1];
  EXPECT_EQ(bar["visible"], true);
  EXPECT_EQ(bar["unitName"], boss->unitData->unitName);
  EXPECT_NEAR(bar["fill"].get<float>(), boss->currentHealth / boss->maxHealth, 1e-4f);
  EXPECT_LT(bar["fill"].get<float>(), 1.0f) << "the boss was never hit; the check says little";
  EXPECT_EQ(report["hud"]["bars"][0]["visible"], true);
  const nlohmann::json& cam = report["camera"];
  EXPECT_NEAR(cam["halfHeight"].get<float>(), 4.2f, 1e-4f);
  // The width follows from the height at 16:9: 4.2 * 16 / 9 is about 7.47.
  EXPECT_NEAR(cam["halfWidth"].get<float>(), 4.2f * 16 / 9, 1e-4f);
  // Compared with the live value rather than 1, so the check holds even if the battle has changed
  // the time scale by then.
  EXPECT_FLOAT_EQ(cam["timeScale"].get<float>(), engine::Time::timeScale());
}

}  // namespace
}  // namespace game
