// The volume settings on the shipped templates: the slider's fraction mapped linearly in
// dB onto the mixer's authored levels, stored only when the row says so, and mute kept
// out of the store.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "game/audio/SettingAudio.h"
#include "game/audio/UISfxManager.h"
#include "game/persistence/SaveData.h"
#include "tests/kit/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class AudioSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    dir = kit::OwnTempDir("audio");
    fs::remove_all(dir);
    fs::create_directories(dir);
    store.Open(dir);
    SaveData::UseStore(&store);
    engine::AudioMixer::Main().Reset();
  }
  void TearDown() override {
    scene.reset();
    SaveData::UseStore(nullptr);
    engine::AudioMixer& m = engine::AudioMixer::Main();
    for (int g : {engine::AudioMixer::kBGM, engine::AudioMixer::kSFX}) m.SetAuthoredDb(g, 0.0f);
    m.Reset();
    fs::remove_all(dir);
  }

  // A run's start: the save data and the interface sounds, and the settings panel if asked.
  void Start(bool withPanel) {
    scene = std::make_unique<engine::Scene>("Settings");
    engine::Instantiate(engine::Assets::LoadTemplate("templates/persistence/SaveData.json"), *scene);
    engine::Instantiate(engine::Assets::LoadTemplate("templates/audio/UISfx.json"), *scene);
    if (withPanel) engine::Instantiate(engine::Assets::LoadTemplate("templates/ui/SettingsPanel.json"), *scene);
    scene->StepFrames(1);
  }
  float Level(const char* parameter) const {
    float db = 1234.0f;
    engine::AudioMixer::Main().GetFloat(parameter, db);
    return db;
  }

  fs::path dir;
  engine::SettingsStore store;
  std::unique_ptr<engine::Scene> scene;
};

TEST_F(AudioSettingsTest, VolumeMapsLinearlyInDecibelsFromMinusFiftyToTheAuthoredLevel) {
  struct Case {
    const char* channel;
    float authoredDb, volume, expectDb;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"BGM", 0.0f, 0.0f, -50.0f}, {"BGM", 0.0f, 0.5f, -25.0f}, {"BGM", 0.0f, 1.0f, 0.0f},
      {"SFX", -9.0f, 0.0f, -50.0f}, {"SFX", -9.0f, 0.5f, -29.5f}, {"SFX", -9.0f, 1.0f, -9.0f},
      // Out of range or not a number: kept to 0..1.
      {"BGM", -7.0f, -0.5f, -50.0f}, {"BGM", -7.0f, 1.7f, -7.0f}, {"SFX", -7.0f, nan, -50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.channel) + " authored " + std::to_string(c.authoredDb) + " volume " + std::to_string(c.volume));
    engine::AudioMixer::Main().SetAuthoredDb(std::string(c.channel) == "BGM" ? engine::AudioMixer::kBGM : engine::AudioMixer::kSFX,
                                             c.authoredDb);
    Start(false);
    UISfxManager* ui = UISfxManager::instance;
    ASSERT_TRUE(ui);
    ui->SetVolume(c.channel, c.volume);
    EXPECT_NEAR(Level(std::string(c.channel).append("Volume").c_str()), c.expectDb, 1e-3f);
    EXPECT_GE(ui->Volume(c.channel), 0.0f);
    EXPECT_LE(ui->Volume(c.channel), 1.0f);
    scene.reset();
  }
  // Saved volumes are applied at the start.
  store.SetFloat("BGMVolume", 0.5f);
  engine::AudioMixer::Main().SetAuthoredDb(engine::AudioMixer::kBGM, 0.0f);
  Start(false);
  EXPECT_NEAR(Level("BGMVolume"), -25.0f, 1e-3f);
}

TEST_F(AudioSettingsTest, TheSliderSetsTheLevelAtOnceAndIsStoredOnlyWhenTheRowSaysSo) {
  Start(true);
  SettingAudio* music = nullptr;
  for (SettingAudio* row : scene->FindObjectsOfType<SettingAudio>())
    if (row->isBGM) music = row;
  ASSERT_TRUE(music && music->volume.Get());
  engine::Slider& slider = *music->volume.Get();
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);  // the row shows the stored volume

  slider.SetValue(0.6f);  // a drag
  EXPECT_NEAR(Level("BGMVolume"), -50.0f + 50.0f * 0.6f, 1e-3f);
  EXPECT_FLOAT_EQ(store.GetFloat("BGMVolume", -1.0f), 1.0f);
  music->OnVolumeChange();  // let go
  EXPECT_FLOAT_EQ(store.GetFloat("BGMVolume", -1.0f), 0.6f);

  // Muted: silent, and saving stores the slider's value, never one worked back from
  // the silenced level (which would be negative).
  music->ToggleMute();
  EXPECT_LE(Level("BGMVolume"), -80.0f);
  EXPECT_FALSE(slider.interactable);
  music->OnVolumeChange();
  UISfxManager::instance->SaveVolume("BGM");
  EXPECT_FLOAT_EQ(store.GetFloat("BGMVolume", -1.0f), 0.6f);
  EXPECT_FLOAT_EQ(store.GetFloat("SFXVolume", -1.0f), 1.0f);

  // The next start uses the saved volume, unmuted.
  scene.reset();
  Start(false);
  EXPECT_NEAR(Level("BGMVolume"), -20.0f, 1e-3f);
  EXPECT_FALSE(UISfxManager::instance->IsMuted("BGM"));

  // Unmuting gives the channel the slider's level back.
  scene.reset();
  Start(true);
  for (SettingAudio* row : scene->FindObjectsOfType<SettingAudio>())
    if (!row->isBGM) {
      row->ToggleMute();
      EXPECT_LE(Level("SFXVolume"), -80.0f);
      row->ToggleMute();
      EXPECT_NEAR(Level("SFXVolume"), 0.0f, 1e-3f);
    }
}

// Scenes started on their own (Training, Skirmish) carry no save data object: the
// stored levels still apply, and a level set there is still kept.
TEST_F(AudioSettingsTest, ASceneWithoutSaveDataUsesAndKeepsTheStoredVolumes) {
  store.SetFloat("BGMVolume", 0.5f);
  store.SetFloat("SFXVolume", 0.2f);
  scene = std::make_unique<engine::Scene>("Training");
  engine::Instantiate(engine::Assets::LoadTemplate("templates/audio/UISfx.json"), *scene);
  scene->StepFrames(1);
  ASSERT_FALSE(SaveData::instance);
  EXPECT_NEAR(Level("BGMVolume"), -25.0f, 1e-3f);
  EXPECT_NEAR(Level("SFXVolume"), -40.0f, 1e-3f);

  UISfxManager::instance->SetVolume("SFX", 0.7f);
  UISfxManager::instance->SetMuted("SFX", true);
  UISfxManager::instance->SaveVolume("SFX");
  EXPECT_FLOAT_EQ(store.GetFloat("SFXVolume", -1.0f), 0.7f);
  EXPECT_FLOAT_EQ(store.GetFloat("BGMVolume", -1.0f), 0.5f);
}

}  // namespace
}  // namespace game
