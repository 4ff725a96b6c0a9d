// Playing a shipped stage section by section: the staged start, the door that opens when
// the section is cleared, the walk into the next section, and the hazards.
#include "engine/render/Camera2D.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/AI_State_SeekFoe.h"
#include "game/character/CharacterMainController.h"
#include "game/stage/BoundaryRight.h"
#include "game/stage/ChunkData.h"
#include "game/stage/Level_Drop.h"
#include "game/stage/NextStageTrigger.h"
#include "game/stage/SectionBase.h"
#include "game/stage/SectionPlacement.h"
#include "game/stage/SectionSpawner.h"
#include "game/stage/SpecifiedUnit.h"
#include "game/stage/WinObjective.h"
#include "tests/game/stage/StageKit.h"

namespace stagetest {
namespace {

class LevelTest : public ArenaTest {};

int UnitsUnder(engine::Transform* anchor) {
  return anchor ? static_cast<int>(anchor->gameObject().GetComponentsInChildren<game::UnitBase>(true).size()) : 0;
}

TEST_F(LevelTest, StartPlacesUnitsThenGetsReady) {
  Load("stages/test/three_sections.json");
  auto* section = level().Section(0)->GetComponent<game::SectionBase>();
  Step(0.05f);
  EXPECT_EQ(UnitsUnder(section->presetUnit.Get()), 0);
  Step(0.1f);  // placed 0.1 s in
  EXPECT_EQ(UnitsUnder(section->presetUnit.Get()), 2);
  EXPECT_FALSE(game::GameManager::IsReady());
  Step(1.3f);  // registered 1.5 s later
  EXPECT_EQ(game::SectionPlacement::instance->sectionsRegistered, 0);
  Step(0.3f);
  EXPECT_EQ(game::SectionPlacement::instance->sectionsRegistered, 1);
  EXPECT_FALSE(game::GameManager::IsReady());
  Step(0.5f);  // ready once the intro has run 0.5 s
  EXPECT_TRUE(game::GameManager::IsReady());
}

TEST_F(LevelTest, ClearedSectionOpensTheDoorAndTheWalkEndsInTheNext) {
  Load("stages/test/three_sections.json");
  Step(2.2f);
  DefeatSection();
  ASSERT_TRUE(StepUntil([] { return level().isStageComplete; }, 1.0f));
  EXPECT_EQ(level().currentStage, 1);
  auto* door = level().stageExitDoor[0]->GetComponentInParent<game::BoundaryRight>();
  EXPECT_TRUE(door->isOpen());
  EXPECT_TRUE(level().nextStageTrigger[0]->activeSelf());
  EXPECT_FALSE(level().Section(1)->activeSelf());

  // Into the trigger behind the door.
  player()->transform().SetPosition({door->transform().position().x + 2.0f, 0.05f});
  ASSERT_TRUE(StepUntil([] { return level().movingStage(); }, 1.0f));
  EXPECT_TRUE(game::GameManager::instance->isGameInTransition);
  EXPECT_TRUE(level().Section(1)->activeSelf());
  EXPECT_FALSE(level().stageBoundaries[1]->activeSelf());
  EXPECT_TRUE(player()->GetComponent<game::CharacterMainController>()->isSimulated);
  auto* next = level().Section(1)->GetComponent<game::SectionBase>();
  EXPECT_EQ(UnitsUnder(next->presetUnit.Get()), 2);
  // A second contact during the walk places nothing twice.
  level().NextStageTrigger();
  EXPECT_EQ(UnitsUnder(next->presetUnit.Get()), 2);
  EXPECT_EQ(level().transitions, 1);

  ASSERT_TRUE(StepUntil([] { return !level().movingStage(); }, 3.0f));
  Step(kFrame);  // the previous section goes at the end of the frame
  EXPECT_EQ(level().Section(0), nullptr);
  EXPECT_TRUE(level().stageBoundaries[1]->activeSelf());
  // Arrived at the first chunk's start point, a few steps into the section and in view.
  auto* firstChunk = next->platform->children().front()->gameObject().GetComponent<game::ChunkData>();
  EXPECT_NEAR(player()->transform().position().x, firstChunk->StartWorld().x, 1.0f);
  const float viewLeft = level().stagesCamPosXLimit[1].x - 4.2f * engine::Camera2D::kAspect;
  EXPECT_GT(player()->transform().position().x, viewLeft + 0.5f);
  EXPECT_FALSE(level().isStageComplete);
  EXPECT_FALSE(game::GameManager::instance->isGameInTransition);
  EXPECT_FALSE(player()->GetComponent<game::CharacterMainController>()->isSimulated);
}

// The walk is scripted and cannot climb: a section whose street rises before its start
// point (the terraces' step) stops it short, and it must still hand the player over there.
TEST_F(LevelTest, AWalkIntoTheNextSectionThatMeetsAStepEndsThere) {
  Load("stages/test/step_after_door.json");
  Step(2.2f);
  DefeatSection();
  ASSERT_TRUE(StepUntil([] { return level().isStageComplete; }, 1.0f));
  auto* door = level().stageExitDoor[0]->GetComponentInParent<game::BoundaryRight>();
  player()->transform().SetPosition({door->transform().position().x + 2.0f, 0.05f});
  ASSERT_TRUE(StepUntil([] { return level().movingStage(); }, 1.0f));
  ASSERT_TRUE(StepUntil([] { return !level().movingStage(); }, 5.0f)) << "walk stuck at x " << player()->transform().position().x;
  auto* next = level().Section(1)->GetComponent<game::SectionBase>();
  auto* firstChunk = next->platform->children().front()->gameObject().GetComponent<game::ChunkData>();
  EXPECT_GT(player()->transform().position().x, firstChunk->transform().position().x);
  EXPECT_FALSE(player()->GetComponent<game::CharacterMainController>()->isSimulated);
  EXPECT_FALSE(game::GameManager::instance->isGameInTransition);
  Step(kFrame);
  EXPECT_EQ(level().Section(0), nullptr);
}

// A section won by reaching its exit sends foes through its door for as long as it lasts:
// the autoplayed player walks on to the exit and fights only what catches up.
TEST_F(LevelTest, AnAutoplayedRunToTheExitGetsThereThroughItsWaves) {
  for (int seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    Load("stages/free/hero_breakout.json", true);
    EXPECT_TRUE(StepUntil([] { return game::GameManager::IsOver(); }, 60.0f))
        << "player at x " << player()->transform().position().x;
    EXPECT_EQ(game::GameManager::instance->stageResult, "win");
    engine::SceneManager::Shutdown();
  }
}

// A section won by defeating its named units whose doors never run dry: the stream at the
// doors must not keep the autoplayed player from the named units for good, wherever they wait.
TEST_F(LevelTest, AnAutoplayedRunReachesTheNamedUnitsBehindEndlessWaves) {
  // Each mission's last section is its own: its win names a unit to defeat, its waves are endless.
  for (const char* stage : {"stages/free/hero_bandit_country.json", "stages/free/villain_agents_down.json"})
    for (int seed : {1, 2, 3}) {
      SCOPED_TRACE(std::string(stage) + " seed " + std::to_string(seed));
      engine::Random::Seed(seed);
      Load(stage, true);
      const int last = static_cast<int>(level().stages.size()) - 1;
      auto* spawner = level().Section(last)->GetComponent<game::SectionSpawner>();
      ASSERT_TRUE(spawner && spawner->unlimitedSpawn);
      ASSERT_TRUE(StepUntil([&] { return game::GameManager::IsOver() || (level().currentStage == last && !level().movingStage()); },
                            240.0f))
          << "section " << level().currentStage << ", player at x " << player()->transform().position().x;
      Step(0.5f);
      // The named units do not wait out of sight: they come to the fight.
      auto* base = level().Section(last)->GetComponent<game::SectionBase>();
      if (!game::GameManager::IsOver())
        for (auto& r : base->specifiedUnitDefeat->gameObject().GetComponent<game::SpecifiedUnit>()->specifiedUnits)
          if (engine::GameObject* named = r.Get()) {
            auto* brain = named->GetComponent<game::AI_Basic>();
            EXPECT_TRUE(brain && dynamic_cast<game::AI_State_SeekFoe*>(brain->idleStateOverride.Get())) << named->name();
          }
      EXPECT_TRUE(StepUntil([] { return game::GameManager::IsOver(); }, 150.0f))
          << "player at x " << player()->transform().position().x;
      engine::SceneManager::Shutdown();
    }
}

TEST_F(LevelTest, ClearingTheLastSectionWinsWithoutADoor) {
  Load("stages/test/unit_count.json");
  Step(2.2f);
  DefeatSection();
  ASSERT_TRUE(StepUntil([] { return game::GameManager::IsOver(); }, 1.0f));
  EXPECT_EQ(game::GameManager::instance->stageResult, "win");
  EXPECT_EQ(level().sectionsCleared, 1);
  EXPECT_EQ(level().transitions, 0);
}

TEST_F(LevelTest, ChasmAndOffMapRemoverCountAsDeaths) {
  Load("stages/test/unit_count.json");
  Step(2.2f);
  auto* win = level().Section(0)->GetComponent<game::WinObjective>();
  ASSERT_EQ(win->remainingUnits, 2);
  std::vector<game::UnitBase*> enemies;
  for (game::UnitBase* u : level().Section(0)->GetComponentsInChildren<game::UnitBase>())
    if (u->unitFaction == game::Faction::enemy) enemies.push_back(u);
  ASSERT_EQ(enemies.size(), 2u);
  // Dropped into the chasm: instant death, counted.
  engine::Vec2 chasm = game::Level_Drop::instance->transform().position();
  enemies[0]->transform().SetPosition({12.0f, chasm.y});
  // Off the map, alive: removed at once, and still counted.
  engine::GameObject* out = engine::SceneManager::activeScene()->Find("Out Of Map");
  enemies[1]->transform().SetPosition({18.0f, out->transform().position().y});
  Step(0.2f);
  EXPECT_EQ(win->remainingUnits, 0);
  EXPECT_EQ(game::CharacterCounter::instance->enemiesKilled, 2);
  EXPECT_EQ(game::GameManager::instance->stageResult, "win");
}

}  // namespace
}  // namespace stagetest
