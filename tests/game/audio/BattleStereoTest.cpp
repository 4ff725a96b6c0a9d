// Battle sounds are placed in stereo by where their source stands on screen: a fighter
// hit at the left of the view is heard more on the left, one in the middle evenly.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera2D.h"
#include "game/props/EffectPooler.h"
#include "game/units/Hit.h"
#include "tests/game/stage/StageKit.h"

namespace game {
namespace {

class BattleStereoTest : public stagetest::ArenaTest {
 protected:
  struct Levels {
    double left = 0, right = 0;
  };
  static Levels Render(float seconds) {
    Levels out;
    std::vector<float> block(2 * 512);
    for (int n = static_cast<int>(seconds * engine::AudioMixer::kSampleRate); n > 0; n -= 512) {
      const int frames = std::min(n, 512);
      engine::AudioMixer::Main().Render(block.data(), frames);
      for (int i = 0; i < frames; ++i) {
        out.left += block[2 * i] * block[2 * i];
        out.right += block[2 * i + 1] * block[2 * i + 1];
      }
    }
    return out;
  }
};

TEST_F(BattleStereoTest, AHitFighterIsHeardFromWhereItStandsOnScreen) {
  engine::AudioMixer::Main().Reset();
  Load("stages/test/one_section.json");
  Step(2.0f);
  UnitBase* enemy = nullptr;
  for (UnitBase* u : level().CurrentStageObject()->GetComponentsInChildren<UnitBase>())
    if (u->unitFaction == Faction::enemy && u->audio) enemy = u;
  ASSERT_TRUE(enemy);
  const engine::Camera2D* cam = engine::Camera2D::main();
  ASSERT_TRUE(cam);
  // Only the hit is heard: the music is turned off and what the steps started has faded.
  engine::AudioMixer::Main().SetFloat("BGMVolume", engine::AudioMixer::kSilentDb);

  struct Case {
    float screenX;  // -1 left edge of the view .. 1 right edge
    int side;       // -1 louder left, 0 even, 1 louder right
  };
  for (const Case c : {Case{-0.8f, -1}, Case{0.0f, 0}, Case{0.8f, 1}}) {
    SCOPED_TRACE(c.screenX);
    engine::AudioMixer::Main().StopAll();
    Render(0.05f);
    ASSERT_EQ(engine::AudioMixer::Main().activeVoices(), 0);
    const engine::Vec2 at{cam->center().x + c.screenX * cam->halfWidth(), enemy->transform().position().y};
    enemy->transform().SetPosition(at);
    Hit hit;
    hit.amount = 1.0f;
    hit.ApplyHitUnitBase(&enemy->gameObject());
    ASSERT_GT(engine::AudioMixer::Main().activeVoices(), 0);
    const Levels l = Render(0.3f);
    ASSERT_GT(l.left + l.right, 0.0);
    const double balanceDb = 10.0 * std::log10(l.right / l.left);
    if (c.side == 0) EXPECT_NEAR(balanceDb, 0.0, 0.1);
    else EXPECT_GT(balanceDb * c.side, 3.0);
  }
}

// A sound that plays by itself (a lightning strike's crack on waking) is placed the same
// way, also when the pool wakes a used strike up and then moves it to its new place.
TEST_F(BattleStereoTest, AStrikeFromThePoolIsHeardFromWhereItLands) {
  engine::AudioMixer::Main().Reset();
  Load("stages/test/one_section.json");
  Step(2.0f);
  const engine::Camera2D* cam = engine::Camera2D::main();
  ASSERT_TRUE(cam && EffectPooler::instance);
  engine::AudioMixer::Main().SetFloat("BGMVolume", engine::AudioMixer::kSilentDb);
  std::vector<const engine::GameObject*> strikes;
  for (const float screenX : {-0.8f, 0.8f, -0.8f}) {
    SCOPED_TRACE(screenX);
    engine::AudioMixer::Main().StopAll();
    Render(0.05f);
    const engine::Vec2 at{cam->center().x + screenX * cam->halfWidth(), cam->center().y};
    engine::GameObject* strike = EffectPooler::instance->Generate("thunder_strike", at);
    ASSERT_TRUE(strike);
    strikes.push_back(strike);
    auto* source = strike->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source && source->panByScreen);
    engine::SceneManager::Step(stagetest::kFrame);
    EXPECT_GT(source->panStereo * screenX, 0.0f);
    const Levels l = Render(0.3f);
    ASSERT_GT(l.left + l.right, 0.0);
    EXPECT_GT(10.0 * std::log10(l.right / l.left) * screenX, 3.0);
    Step(3.0f);  // the strike is over and goes back to the pool
  }
  EXPECT_EQ(strikes[2], strikes[0]);  // the first one, woken up again elsewhere
}

}  // namespace
}  // namespace game
