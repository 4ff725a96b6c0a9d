// The practice scenes as the executable starts them: the side asked on the command line
// picks the player's fighter and the music, and each fighter wears one health bar.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "game/audio/BGMManager.h"
#include "game/dev/TrainingHealthBar.h"
#include "game/hud/CharacterWorldHpBar.h"
#include "game/run/LaunchOptions.h"
#include "game/run/RunReport.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

class PracticeSideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Launch();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::UI::ResetPointers();
    engine::Random::Seed(0);
    engine::Physics::LoadSettings();
    engine::UseSceneFiles();
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::Input::Reset();
    Launch() = saved_;
  }
  static std::string Track() {
    const BGMManager* m = BGMManager::instance;
    return m && m->currentTrack() ? m->currentTrack()->name() : "";
  }

  LaunchOptions saved_;
};

// Without --fighter the side's lead plays, as the menu would pick it; --fighter still
// wins over the side, and no --side keeps each scene's own fighter and track.
TEST_F(PracticeSideTest, TheAskedSidePlaysItsLeadToItsOwnMusic) {
  struct Case {
    const char* scene;
    const char* side;
    const char* fighter;
    const char* kind;
    const char* track;
  } cases[] = {
      {"Training", "", "", "DarerodIro", "music/training"},
      {"Training", "hero", "", "DarerodIro", "music/training"},
      {"Training", "villain", "", "ReravarPrime", "music/training_villain"},
      {"Training", "villain", "templates/fighters/Brawler.json", "Brawler", "music/training_villain"},
      {"Sparring", "villain", "", "ReravarPrime", "music/training_villain"},
      {"Sparring", "", "", "DarerodIro", "music/training"},
      {"Skirmish", "", "", "DarerodIro", "music/battle_hero"},
      {"Skirmish", "villain", "", "ReravarPrime", "music/battle_villain"},
      {"Skirmish", "", "templates/fighters/ReravarPrime.json", "ReravarPrime", "music/battle_villain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " --side '" + c.side + "' --fighter '" + c.fighter + "'");
    Launch().side = c.side;
    Launch().fighter = c.fighter;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(c.scene));
    engine::SceneManager::activeScene()->StepSeconds(0.2f);
    const nlohmann::json report = RunReport::Build();
    EXPECT_EQ(report["player"]["kind"], c.kind);
    EXPECT_EQ(Track(), c.track);
    engine::SceneManager::Shutdown();
  }
}

// A bar is a world bar or a practice bar that draws a fill; a number alone is no bar.
TEST_F(PracticeSideTest, EachFighterWearsOneHealthBar) {
  for (const char* sceneName : {"Training", "Skirmish"}) {
    SCOPED_TRACE(sceneName);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(sceneName));
    engine::Scene& scene = *engine::SceneManager::activeScene();
    scene.StepSeconds(0.5f);
    int fighters = 0;
    for (UnitBase* unit : scene.FindObjectsOfType<UnitBase>()) {
      int bars = 0;
      for (CharacterWorldHpBar* bar : unit->gameObject().GetComponentsInChildren<CharacterWorldHpBar>())
        bars += bar->gameObject().activeInHierarchy();
      for (TrainingHealthBar* bar : unit->gameObject().GetComponentsInChildren<TrainingHealthBar>())
        bars += bar->fill && bar->gameObject().activeInHierarchy();
      EXPECT_EQ(bars, 1) << unit->gameObject().name();
      ++fighters;
    }
    EXPECT_GT(fighters, 1);
    engine::SceneManager::Shutdown();
  }
}

}  // namespace
}  // namespace game
