// The music manager on the shipped scenes: each scene starts its track, a battle
// restarted keeps its track unless a versus track had taken over, and a start waits on
// the audio clock, so a stopped world does not hold it back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/BGMManager.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"
#include "tests/game/stage/StageKit.h"

namespace game {
namespace {

class MusicTest : public stagetest::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    engine::AudioMixer::Main().Reset();
    // Until the menu scene ships, an empty scene of that name stands in: the music
    // manager comes along from the scene before it.
    if (!engine::Assets::Exists("scenes/Menu.json")) engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {});
  }
  static std::string Track() {
    const BGMManager* m = BGMManager::instance;
    return m && m->currentTrack() ? m->currentTrack()->name() : "";
  }
  static engine::AudioSource& Source() { return *BGMManager::instance->source.Get(); }
  // Audio as the device would render it, whatever the world's time scale.
  static void RenderAudio(float seconds) {
    std::vector<float> out(2 * 512);
    for (int n = static_cast<int>(seconds * engine::AudioMixer::kSampleRate); n > 0; n -= 512)
      engine::AudioMixer::Main().Render(out.data(), std::min(n, 512));
  }
};

TEST_F(MusicTest, EachSceneStartsItsTrackAndABattleRestartKeepsItsOwn) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Training"));
  EXPECT_EQ(Track(), "music/training");
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
  EXPECT_EQ(Track(), "music/menu");
  EXPECT_TRUE(BGMManager::instance->isBGMMenuPlaying);

  Load("stages/test/one_section.json");
  EXPECT_EQ(Track(), "music/battle_hero");
  EXPECT_TRUE(BGMManager::instance->isBGMGamePlaying);
  EXPECT_FALSE(BGMManager::instance->isBGMMenuPlaying);
  engine::Time::SetTimeScale(0.0f);  // a hit-stop or the pause menu
  RenderAudio(0.08f);
  EXPECT_EQ(Source().time(), 0.0f);  // still in the 0.1 s start delay
  RenderAudio(0.05f);
  EXPECT_GT(Source().time(), 0.0f);
  engine::Time::SetTimeScale(1.0f);

  const float before = Source().time();
  Load("stages/test/one_section.json");  // restart: the same track runs on
  EXPECT_EQ(Track(), "music/battle_hero");
  RenderAudio(0.05f);
  EXPECT_GT(Source().time(), before);

  BGMManager::instance->PlayBGM(std::string("vsVillain"));  // a boss section
  EXPECT_EQ(Track(), "music/versus_villain");
  EXPECT_TRUE(BGMManager::instance->isBGMVersusPlaying);
  Source().volume = GameManager::kEndMusicVolume;  // the end of the stage dipped it
  Load("stages/test/one_section.json");
  EXPECT_EQ(Track(), "music/battle_hero");
  EXPECT_FALSE(BGMManager::instance->isBGMVersusPlaying);
  EXPECT_EQ(Source().volume, 1.0f);

  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
  EXPECT_EQ(Track(), "music/menu");
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Skirmish"));
  EXPECT_EQ(Track(), "music/battle_hero");
}

// A section whose first win objective names a boss brings in the versus track of the
// other side; a section without one leaves the battle track alone.
TEST_F(MusicTest, ABossSectionSwitchesToTheVersusTrack) {
  Load("stages/test/one_section.json");
  Step(3.0f);  // past the section's registration
  EXPECT_EQ(Track(), "music/battle_hero");
  EXPECT_FALSE(BGMManager::instance->isBGMVersusPlaying);
  Load("stages/test/boss_fight.json");
  Step(3.0f);
  EXPECT_EQ(Track(), "music/versus_villain");
  EXPECT_TRUE(BGMManager::instance->isBGMVersusPlaying);
}

TEST_F(MusicTest, TheEndOfAStageDipsTheMusicUnderItsCue) {
  Load("stages/test/one_section.json");
  Step(2.0f);
  GameManager::instance->GameOver(true);
  Step(4.0f);  // the win pose, then the cue
  EXPECT_FLOAT_EQ(Source().volume, GameManager::kEndMusicVolume);
  EXPECT_EQ(Track(), "music/battle_hero");  // the track goes on under the cue
  ASSERT_TRUE(BGMManager::instance->lastCue());
  EXPECT_EQ(BGMManager::instance->lastCue()->name(), "win_hero");

  Load("stages/test/one_section.json");
  EXPECT_FALSE(BGMManager::instance->lastCue());
  Step(2.0f);
  GameManager::instance->GameOver(false);
  Step(4.0f);
  ASSERT_TRUE(BGMManager::instance->lastCue());
  EXPECT_EQ(BGMManager::instance->lastCue()->name(), "lose");
  EXPECT_FLOAT_EQ(Source().volume, GameManager::kEndMusicVolume);
}

// A fight with no game manager (Skirmish) ends on the music manager's own cue, with the
// music dipped under it; the next scene brings the music back up.
TEST_F(MusicTest, ASkirmishEndsOnTheWinOrLoseCue) {
  struct Case {
    Faction wiped;  // the side that is killed off
    const char* cue;
  };
  for (const Case c : {Case{Faction::enemy, "music/win"}, Case{Faction::player, "music/lose"}}) {
    SCOPED_TRACE(c.cue);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Skirmish"));
    Step(2.0f);
    EXPECT_FALSE(BGMManager::instance->lastCue());
    EXPECT_EQ(Source().volume, 1.0f);
    for (UnitBase* u : engine::SceneManager::activeScene()->FindObjectsOfType<UnitBase>())
      if (u->unitFaction == c.wiped && u->GetComponent<Stats>()) u->Die({});
    Step(0.5f);
    ASSERT_TRUE(BGMManager::instance->lastCue());
    EXPECT_EQ(BGMManager::instance->lastCue()->name(), c.cue);
    EXPECT_FLOAT_EQ(Source().volume, GameManager::kEndMusicVolume);
    EXPECT_EQ(Track(), "music/battle_hero");
  }
}

}  // namespace
}  // namespace game
