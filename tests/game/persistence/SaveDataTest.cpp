// Save data on a settings store in a scratch folder: the defaults of a first start, values
// read back within their ranges, and keys stored with the wrong type rewritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/platform/SettingsStore.h"
#include "game/persistence/SaveData.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Runs SaveData against a real settings file in a scratch folder. SetUp opens the store and hands
// it to SaveData; a test may then replace the file with WriteFile, and Create builds the component
// that reads it. The checks compare the component's fields with what the store holds afterwards.
// WriteFile has to come before Create, since the values are taken while the component is being
// built.
class SaveDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run's seed and the test's name form the folder name, so two tests of this fixture do not
    // share a settings file within a run.
    dir = fs::temp_directory_path() / ("sidebrawl_save_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by a run that stopped before TearDown would otherwise be read as saved values.
    fs::remove_all(dir);
    fs::create_directories(dir);
    store.Open(dir);
    SaveData::UseStore(&store);
  }
  void TearDown() override {
    // The component goes while its store is still attached; only then is the pointer cleared and
    // the folder deleted.
    scene.reset();
    SaveData::UseStore(nullptr);
    fs::remove_all(dir);
  }

  // Writes settings.json as another build (or a hand edit) might have left it.
  void WriteFile(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk when the
    // store reopens the folder. SetUp had opened it before the file existed.
    std::ofstream(dir / "settings.json") << text;
    store.Open(dir);
  }

  // The two counts set the highest costume index that is accepted. The object stays dormant until
  // FinishBuilding, so the costume lists are filled before the stored choices are checked against
  // them.
  SaveData* Create(int heroCostumes = 2, int villainCostumes = 1) {
    scene = std::make_unique<engine::Scene>("Save");
    engine::GameObject* g = scene->CreateDormant("Save Data");
    auto* save = g->AddComponent<SaveData>();
    const engine::Template* costume = engine::Assets::LoadTemplate("templates/fighters/DarerodIro.json");
    save->heroCostume.assign(heroCostumes, costume);
    save->villainCostume.assign(villainCostumes, costume);
    scene->FinishBuilding(g);
    return save;
  }

  fs::path dir;
  engine::SettingsStore store;
  std::unique_ptr<engine::Scene> scene;
};

TEST_F(SaveDataTest, FirstStartCreatesTheTutorialFlagAndVolumesOnly) {
  SaveData* save = Create();
  EXPECT_EQ(save->unlockedHeroStage, 0);
  EXPECT_EQ(save->unlockedVillainStage, 0);
  EXPECT_EQ(save->selectedHeroCostume, 0);
  EXPECT_EQ(save->selectedVillainCostume, 0);
  EXPECT_FALSE(save->isTutorialDone);
  EXPECT_FLOAT_EQ(save->bgmCurrentVolume, 1.0f);
  EXPECT_FLOAT_EQ(save->sfxCurrentVolume, 1.0f);
  // The fallback of -1 differs from the default, so reading 0 proves that the key was written and
  // not merely missing.
  EXPECT_EQ(store.GetInt("TutorialDone", -1), 0);
  EXPECT_FLOAT_EQ(store.GetFloat("BGMVolume", -1.0f), 1.0f);
  EXPECT_FLOAT_EQ(store.GetFloat("SFXVolume", -1.0f), 1.0f);
  for (const char* key : {"unlockedHeroStage", "unlockedVillainStage", "selectedHeroCostume", "selectedVillainCostume"})
    EXPECT_FALSE(store.HasKey(key)) << key;
}

TEST_F(SaveDataTest, StoredValuesAreKeptToTheirRanges) {
  // Each number lies outside its range: stage 40 drops to 12 and -3 rises to 0, costume 7 of two
  // becomes index 1, and volume 3.5 becomes 1.
  WriteFile(R"({"ints": {"unlockedHeroStage": 40, "unlockedVillainStage": -3, "selectedHeroCostume": 7,
                         "selectedVillainCostume": -1, "TutorialDone": 5},
                "floats": {"BGMVolume": 3.5, "SFXVolume": -0.25}})");
  SaveData* save = Create(/*heroCostumes=*/2, /*villainCostumes=*/1);
  EXPECT_EQ(save->unlockedHeroStage, 12);
  EXPECT_EQ(save->unlockedVillainStage, 0);
  EXPECT_EQ(save->selectedHeroCostume, 1);  // the last costume that exists
  EXPECT_EQ(save->selectedVillainCostume, 0);
  EXPECT_TRUE(save->isTutorialDone);
  EXPECT_FLOAT_EQ(save->bgmCurrentVolume, 1.0f);
  EXPECT_FLOAT_EQ(save->sfxCurrentVolume, 0.0f);
  // The store holds the usable values from now on.
  EXPECT_EQ(store.GetInt("unlockedHeroStage", -1), 12);
  EXPECT_FLOAT_EQ(store.GetFloat("SFXVolume", -1.0f), 0.0f);
}

TEST_F(SaveDataTest, AKeyOfTheWrongTypeIsRewrittenWithItsDefault) {
  // Each value sits in a section of another type. The costume's 1.5 is replaced by 0, not cut to
  // 1, while the whole number 0 for SFXVolume is accepted: the default there would have been 1.
  WriteFile(R"({"strings": {"unlockedHeroStage": "three", "TutorialDone": "yes", "BGMVolume": "loud"},
                "floats": {"selectedHeroCostume": 1.5}, "ints": {"SFXVolume": 0}})");
  SaveData* save = Create();
  EXPECT_EQ(save->unlockedHeroStage, 0);
  EXPECT_EQ(save->selectedHeroCostume, 0);
  EXPECT_FALSE(save->isTutorialDone);
  EXPECT_FLOAT_EQ(save->bgmCurrentVolume, 1.0f);
  EXPECT_FLOAT_EQ(save->sfxCurrentVolume, 0.0f);  // a whole number is still a level
  EXPECT_EQ(store.GetInt("unlockedHeroStage", -1), 0);
  EXPECT_EQ(store.GetInt("selectedHeroCostume", -1), 0);
  EXPECT_EQ(store.GetInt("TutorialDone", -1), 0);
  EXPECT_FLOAT_EQ(store.GetFloat("BGMVolume", -1.0f), 1.0f);
  EXPECT_FLOAT_EQ(store.GetFloat("SFXVolume", -1.0f), 0.0f);
}

TEST_F(SaveDataTest, SaveStoresProgressAndCostumesButNotVolumes) {
  SaveData* save = Create();
  // Plain field writes reach the store only through a saving call. Choosing a costume carries
  // stage 3 along, but the volume of 0.25 waits for SaveVolume.
  save->unlockedHeroStage = 3;
  save->bgmCurrentVolume = 0.25f;
  save->HeroCostumeSelected(1);  // stored at once
  EXPECT_EQ(store.GetInt("selectedHeroCostume", -1), 1);
  EXPECT_EQ(store.GetInt("unlockedHeroStage", -1), 3);
  EXPECT_FLOAT_EQ(store.GetFloat("BGMVolume", -1.0f), 1.0f);
  save->SaveVolume();
  EXPECT_FLOAT_EQ(store.GetFloat("BGMVolume", -1.0f), 0.25f);
  save->TutorialDone();
  EXPECT_EQ(store.GetInt("TutorialDone", -1), 1);
  EXPECT_EQ(SaveData::StoredValues()["selectedHeroCostume"], 1);
}

}  // namespace
}  // namespace game
