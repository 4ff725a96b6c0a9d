#pragma once
// The device's settings store: named ints, floats and strings kept in one JSON file
// (settings.json) in the game's data folder. Saves are atomic (a temp file, flushed and
// synced, renamed over the old one) and the previous good file stays beside it as
// settings.json.bak, so a crash mid-save or a damaged file costs at most the last change:
// loading falls back to the backup, then to defaults, with a warning naming the file.
//
//   engine::SettingsStore::Start(dataDir);     // at start-up; empty: SDL_GetPrefPath
//   auto& s = engine::SettingsStore::Main();
//   s.SetInt("unlockedHeroStage", 3);           // saved at the end of the frame
//   int n = s.GetInt("unlockedHeroStage", 0);
//
// A key holds one type; reading it as another type gives the default, as a missing key does.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Event.h"

namespace engine {

class SettingsStore {
 public:
  enum class Source { None, File, Backup, Defaults };
  // Bytes; a larger file is refused unread (and falls back to the backup), and a save
  // that would be larger is refused. Real saves are a few kilobytes.
  static constexpr uintmax_t kMaxFileBytes = 1 << 20;

  // The store the game uses.
  static SettingsStore& Main();
  // Opens Main() in `directory` (SDL_GetPrefPath("Sidebrawl", "Sidebrawl") when empty)
  // and saves changes after each frame and at shutdown.
  static void Start(const std::filesystem::path& directory = {});
  static std::filesystem::path DefaultDirectory();

  SettingsStore() = default;
  explicit SettingsStore(const std::filesystem::path& directory) { Open(directory); }
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Reads the store in `directory`; what was in memory is replaced.
  void Open(const std::filesystem::path& directory);

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file now. False (and an error in the log naming the file) when it could
  // not be written; the file on disk is then left as it was.
  bool Save();
  // Unsaved changes are waiting.
  bool dirty() const { return dirty_; }
  // Where the values came from at the last Open.
  Source loadedFrom() const { return source_; }
  std::filesystem::path file() const { return directory_ / "settings.json"; }
  std::filesystem::path backupFile() const { return directory_ / "settings.json.bak"; }

 private:
  using Value = std::variant<int, float, std::string>;
  bool ReadFile(const std::filesystem::path& path, std::map<std::string, Value>& out, std::string& why) const;
  bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& why) const;
  std::string Serialize() const;

  std::filesystem::path directory_;
  std::map<std::string, Value> values_;
  Source source_ = Source::None;
  bool dirty_ = false;
  bool fileIsGood_ = false;     // settings.json on disk parsed (or we wrote it): worth keeping as backup
  bool autoSaveHeld_ = false;   // the last save failed: the frame hook waits for the next change
  friend struct SettingsAutoSave;
};

}  // namespace engine
