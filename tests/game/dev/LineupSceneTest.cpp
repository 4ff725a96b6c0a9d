// The roster lineup stands each fighter kind where its spawner is, to be looked at:
// neighbours of opposite sides never start a brawl.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/dev/DevFighterSpawner.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

TEST(LineupSceneTest, EveryKindStandsUnhurtWhereItWasPut) {
  engine::Time::Reset();
  engine::Input::Reset();
  engine::Random::Seed(0);
  engine::Physics::LoadSettings();
  engine::UseSceneFiles();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Roster Lineup"));
  engine::Scene& scene = *engine::SceneManager::activeScene();
  scene.StepSeconds(4.0f);
  int standing = 0;
  for (DevFighterSpawner* spawner : scene.FindObjectsOfType<DevFighterSpawner>()) {
    engine::GameObject* fighter = spawner->fighter();
    ASSERT_NE(fighter, nullptr) << spawner->gameObject().name();
    const UnitBase* unit = fighter->GetComponent<UnitBase>();
    ASSERT_NE(unit, nullptr) << fighter->name();
    EXPECT_EQ(unit->currentHealth, unit->maxHealth) << fighter->name();
    EXPECT_LT(std::fabs(fighter->transform().position().x - spawner->transform().position().x), 0.5f) << fighter->name();
    ++standing;
  }
  EXPECT_GT(standing, 1);
  engine::SceneManager::Shutdown();
}

}  // namespace
}  // namespace game
