// The shipped Skirmish scene with its sides named on the command line: each listed kind
// stands on the side it was listed for, whatever side its template belongs to, and fights
// for it; the scene's own fighters of that side are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/ClimbableWall.h"
#include "game/character/CharacterCombat.h"
#include "game/run/LaunchOptions.h"
#include "game/units/CharacterData.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

class SkirmishRosterTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Random::Seed(1);
    engine::Physics::LoadSettings();
    engine::UseSceneFiles();
    Launch().fighter.clear();
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::Input::Reset();
    Launch().allies.clear();
    Launch().enemies.clear();
  }

  struct Side {
    std::vector<std::string> kinds;  // unit names, sorted
    bool allOnLayer = true;
    bool allAimRight = true;  // attacks aimed at the other side
  };
  static Side SideOf(engine::Scene& scene, Faction faction) {
    Side side;
    const int layer = engine::Layers::NameToLayer(faction == Faction::player ? "Player" : "Enemy");
    const engine::LayerMask foes =
        engine::LayerMask::GetMask({faction == Faction::player ? "Enemy" : "Player", "DestroyableItem"});
    for (UnitBase* u : scene.FindObjectsOfType<UnitBase>()) {
      if (u->unitFaction != faction || u->type == UnitType::bos) continue;
      side.kinds.push_back(u->unitData ? u->unitData->unitName : "?");
      side.allOnLayer = side.allOnLayer && u->gameObject().layer() == layer;
      if (auto* combat = u->GetComponent<CharacterCombat>())
        side.allAimRight = side.allAimRight && combat->targetChainLerpLayer == foes;
    }
    std::sort(side.kinds.begin(), side.kinds.end());
    return side;
  }
};

TEST_F(SkirmishRosterTest, ListedKindsFightOnTheSideTheyAreListedFor) {
  // Grunt is an enemy template and Militia an ally one: each is put on the other side.
  Launch().allies = {FighterTemplatePath("Grunt"), FighterTemplatePath("Lancer")};
  Launch().enemies = {FighterTemplatePath("Militia"), FighterTemplatePath("Militia"), "templates/fighters/Gunner.json"};
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Skirmish"));
  engine::Scene& scene = *engine::SceneManager::activeScene();
  for (int frame = 0; frame < 30; ++frame) engine::SceneManager::Step(1.0f / 60.0f);

  const Side allies = SideOf(scene, Faction::player);
  const Side enemies = SideOf(scene, Faction::enemy);
  ASSERT_EQ(allies.kinds.size(), 2u);
  ASSERT_EQ(enemies.kinds.size(), 3u) << "the scene's own five enemies are gone";
  EXPECT_TRUE(allies.allOnLayer && allies.allAimRight);
  EXPECT_TRUE(enemies.allOnLayer && enemies.allAimRight);
  for (UnitBase* u : scene.FindObjectsOfType<UnitBase>())
    if (auto* brain = u->GetComponent<AI_Basic>(); brain && u->type != UnitType::bos) {
      const engine::LayerMask own = engine::LayerMask::GetMask({u->unitFaction == Faction::player ? "Player" : "Enemy"});
      EXPECT_EQ(brain->targetDetectionLayer.bits & own.bits, 0u) << u->gameObject().name() << " hunts its own side";
    }
}

TEST_F(SkirmishRosterTest, AnUnnamedSideKeepsTheScenesFighters) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Skirmish"));
  const Side before = SideOf(*engine::SceneManager::activeScene(), Faction::player);
  engine::SceneManager::Shutdown();

  engine::Time::Reset();
  Launch().enemies = {FighterTemplatePath("Grunt")};
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Skirmish"));
  engine::Scene& scene = *engine::SceneManager::activeScene();
  EXPECT_EQ(SideOf(scene, Faction::player).kinds, before.kinds);
  EXPECT_EQ(SideOf(scene, Faction::enemy).kinds.size(), 1u);
}

TEST_F(SkirmishRosterTest, LongRowsStartThisSideOfTheClimbingWallsBehindThem) {
  Launch().allies.assign(6, FighterTemplatePath("Militia"));
  Launch().enemies.assign(8, FighterTemplatePath("Grunt"));
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Skirmish"));
  engine::Scene& scene = *engine::SceneManager::activeScene();
  std::vector<ClimbableWall*> walls;
  ClimbableWall::InScene(scene, walls);
  ASSERT_EQ(walls.size(), 2u);
  const float leftWall = std::min(walls[0]->Right(), walls[1]->Right());
  const float rightWall = std::max(walls[0]->Left(), walls[1]->Left());
  int placed = 0;
  for (UnitBase* u : scene.FindObjectsOfType<UnitBase>()) {
    if (u->type == UnitType::bos) continue;
    const float x = u->transform().position().x;
    EXPECT_GT(x, leftWall + 0.4f) << u->gameObject().name();
    EXPECT_LT(x, rightWall - 0.4f) << u->gameObject().name();
    ++placed;
  }
  EXPECT_EQ(placed, 14);
}

}  // namespace
}  // namespace game
