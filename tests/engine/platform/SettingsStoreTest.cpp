/*
 * Saves settings to a real folder under the system's temp directory and reads them back with a
 * second store, so that only what reached the disk counts. The store keeps settings.json, the
 * previous file as settings.json.bak, and a settings.json.tmp used while writing. Many tests start
 * from two saves, the older with hero stage 2 and the newer with 3, then damage, remove or block
 * one of these files. The stage read afterwards tells which file was used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs that happen side by side out of each other's
    // folder.
    dir = fs::temp_directory_path() /
          ("sidebrawl_settings_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left. The folder is not created here, because the store
    // must be able to do that itself.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A missing file reads as an empty string.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
  // statement, so the text is on disk before a store opens it.
  static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

  // The values the game keeps, written and saved twice so a backup exists.
  void SaveTwoGenerations() {
    // The second save turns the first file into the backup: settings.json then holds stage 3 and
    // the .bak holds stage 2.
    SettingsStore s(dir);
    s.SetInt("unlockedHeroStage", 2);
    ASSERT_TRUE(s.Save());
    s.SetInt("unlockedHeroStage", 3);
    s.SetFloat("BGMVolume", 0.5f);
    ASSERT_TRUE(s.Save());
  }

  fs::path dir;
};

TEST_F(SettingsStoreTest, ValuesSurviveASaveAndLoad) {
  {
    SettingsStore s(dir);  // the folder does not exist yet
    EXPECT_EQ(s.loadedFrom(), SettingsStore::Source::None);
    s.SetInt("unlockedVillainStage", 7);
    s.SetInt("negative", -12);
    s.SetFloat("SFXVolume", 0.3f);
    s.SetFloat("tiny", 1e-7f);
    s.SetString("name", "Ünïcode \"quoted\"\n");
    s.SetInt("gone", 1);
    s.DeleteKey("gone");
    ASSERT_TRUE(s.Save());
    EXPECT_FALSE(s.dirty());
  }
  // A fresh store shares no memory with the first, so these values can only come from the file.
  SettingsStore s(dir);
  EXPECT_EQ(s.loadedFrom(), SettingsStore::Source::File);
  EXPECT_EQ(s.GetInt("unlockedVillainStage"), 7);
  EXPECT_EQ(s.GetInt("negative"), -12);
  EXPECT_EQ(s.GetFloat("SFXVolume"), 0.3f);  // exactly: a float survives its text form
  EXPECT_EQ(s.GetFloat("tiny"), 1e-7f);
  EXPECT_EQ(s.GetString("name"), "Ünïcode \"quoted\"\n");
  EXPECT_FALSE(s.HasKey("gone"));
}

TEST_F(SettingsStoreTest, MissingKeysAndOtherTypesReadAsTheDefault) {
  SettingsStore s(dir);
  s.SetFloat("BGMVolume", 1.0f);
  s.SetInt("TutorialDone", 1);
  EXPECT_EQ(s.GetInt("unlockedHeroStage"), 0);
  EXPECT_EQ(s.GetInt("unlockedHeroStage", 4), 4);
  // Types are not converted: the key holds the float 1.0, yet asking for an int gives the default.
  EXPECT_EQ(s.GetInt("BGMVolume", -1), -1);
  EXPECT_EQ(s.GetFloat("TutorialDone", 0.25f), 0.25f);
  EXPECT_EQ(s.GetString("TutorialDone", "x"), "x");
  s.SetString("TutorialDone", "yes");  // a key holds one type: the last one set
  EXPECT_EQ(s.GetInt("TutorialDone", -1), -1);
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("BGMVolume"));
}

TEST_F(SettingsStoreTest, DamagedFileFallsBackAndTheNextSaveIsValid) {
  struct Case {
    const char* name;
    std::string mainText;  // what settings.json holds after the damage
    bool keepBackup;
    SettingsStore::Source source;
    int expectStage;
  };
  // Stage 2 proves that the backup was read, since the damaged files that still mention a stage
  // say 3. The oversized one would parse and give 3 if it were read; its padding alone reaches the
  // limit, and the JSON text takes it over.
  const Case cases[] = {
      {"truncated, backup kept", "{\"ints\": {\"unlockedHeroStage\": 3", true, SettingsStore::Source::Backup, 2},
      {"garbage, backup kept", "\x01\x02garbage\xff", true, SettingsStore::Source::Backup, 2},
      {"wrong shape, backup kept", "[1, 2, 3]", true, SettingsStore::Source::Backup, 2},
      {"empty, no backup", "", false, SettingsStore::Source::Defaults, 0},
      // Valid JSON, but far beyond any real save: refused unread.
      {"oversized, backup kept", "{\"ints\": {\"unlockedHeroStage\": 3}}" + std::string(SettingsStore::kMaxFileBytes, ' '),
       true, SettingsStore::Source::Backup, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    // Each case starts again from two good files, because the save further down changes both.
    SaveTwoGenerations();
    Write(dir / "settings.json", c.mainText);
    if (!c.keepBackup) fs::remove(dir / "settings.json.bak");

    LogCapture log;
    SettingsStore s(dir);
    EXPECT_EQ(s.loadedFrom(), c.source);
    EXPECT_EQ(s.GetInt("unlockedHeroStage"), c.expectStage);
    EXPECT_TRUE(log.Contains((dir / "settings.json").string()));  // the warning names the file

    s.SetInt("selectedHeroCostume", 1);
    ASSERT_TRUE(s.Save());
    SettingsStore again(dir);
    EXPECT_EQ(again.loadedFrom(), SettingsStore::Source::File);
    EXPECT_EQ(again.GetInt("selectedHeroCostume"), 1);
    // Values recovered from the backup are written out with the new one, so the next load no
    // longer needs the backup.
    EXPECT_EQ(again.GetInt("unlockedHeroStage"), c.expectStage);
    // The damaged file never becomes the backup.
    if (c.keepBackup) EXPECT_NE(Read(dir / "settings.json.bak").find("\"unlockedHeroStage\": 2"), std::string::npos);
  }
}

TEST_F(SettingsStoreTest, BackupHoldsThePreviousGoodFile) {
  SaveTwoGenerations();
  // A save moves the old file aside before the new one takes its name, so for a moment
  // settings.json can be absent while the backup is there.
  fs::remove(dir / "settings.json");  // as if lost between the two renames
  SettingsStore s(dir);
  EXPECT_EQ(s.loadedFrom(), SettingsStore::Source::Backup);
  EXPECT_EQ(s.GetInt("unlockedHeroStage"), 2);
  EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
}

TEST_F(SettingsStoreTest, BadEntriesAreDroppedOneByOne) {
  fs::create_directories(dir);
  // One bad entry costs only itself. 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32
  // bits, and 1e300 would become infinity as a float, so both are dropped. The "strings" section
  // has the wrong shape, yet the file still counts as loaded.
  Write(dir / "settings.json", R"({"ints": {"a": 1, "b": "two", "e": 4294967297, "g": -7},
                                    "floats": {"c": 0.5, "d": [1], "f": 1e300}, "strings": 3})");
  LogCapture log;
  SettingsStore s(dir);
  EXPECT_EQ(s.loadedFrom(), SettingsStore::Source::File);
  EXPECT_EQ(s.GetInt("a"), 1);
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_EQ(s.GetFloat("c"), 0.5f);
  EXPECT_FALSE(s.HasKey("d"));
  EXPECT_EQ(s.GetInt("g"), -7);
  EXPECT_FALSE(s.HasKey("e")) << "out of an int's range";
  EXPECT_FALSE(s.HasKey("f")) << "out of a float's range";
  EXPECT_TRUE(log.Contains("/ints/b"));
  EXPECT_TRUE(log.Contains("/floats/d"));
}

TEST_F(SettingsStoreTest, SaveTooLargeToReadBackIsRefused) {
  SaveTwoGenerations();
  const std::string before = Read(dir / "settings.json");
  SettingsStore s(dir);
  // The string alone is as long as the limit, so with its key and the JSON around it the text must
  // exceed it.
  s.SetString("junk", std::string(SettingsStore::kMaxFileBytes, 'x'));
  LogCapture log;
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(log.Contains("over the"));
  // The refusal comes before the existing file is touched; otherwise the next load would reject
  // the new one and lose the progress.
  EXPECT_EQ(Read(dir / "settings.json"), before);
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFileAndIsReported) {
  SaveTwoGenerations();
  const std::string before = Read(dir / "settings.json");
  SettingsStore s(dir);
  s.SetInt("unlockedHeroStage", 9);
  // Permissions do not stop root, so block the write another way: the temp file's name
  // is taken by a folder.
  fs::create_directories(dir / "settings.json.tmp");
  LogCapture log;
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(log.Contains("settings.json"));
  // The store stays dirty after a failure, so the unsaved change is still known and a later Save
  // can write it.
  EXPECT_TRUE(s.dirty());
  EXPECT_EQ(Read(dir / "settings.json"), before);
  // A new store still finds stage 3 on disk, although the one in memory already holds 9.
  EXPECT_EQ(SettingsStore(dir).GetInt("unlockedHeroStage"), 3);

  fs::remove_all(dir / "settings.json.tmp");  // the obstacle goes: the same store saves again
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(SettingsStore(dir).GetInt("unlockedHeroStage"), 9);
}

TEST_F(SettingsStoreTest, FolderThatCannotExistIsReported) {
  fs::create_directories(dir);
  Write(dir / "file", "not a folder");
  // The path runs through a plain file, so the folder cannot be created, not even by root.
  SettingsStore s(dir / "file" / "settings");
  s.SetInt("x", 1);
  LogCapture log;
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(log.Contains("settings.json"));
  // The file in the way must be left as it was, not replaced to make room for the folder.
  EXPECT_EQ(Read(dir / "file"), "not a folder");
}

}  // namespace
}  // namespace engine
