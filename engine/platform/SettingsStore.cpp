/*
 * Keeps typed values in memory and moves them to and from a JSON file. Start opens the main store
 * and hooks the auto-save to the end of each frame and to shutdown. Open tries the main file, then
 * the backup, then leaves the store empty. Setters change only memory and mark it dirty; Save
 * turns the map into text, writes it to a temp file, refreshes the backup and renames the temp
 * file into place. Open and Save both set fileIsGood_, and Save consults it before replacing the
 * backup.
 */
#include "engine/platform/SettingsStore.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/AppLoop.h"
#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#if defined(__unix__) || defined(__APPLE__) || defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#define SIDEBRAWL_POSIX_FILES 1
#endif

namespace fs = std::filesystem;

namespace engine {

// After a failed save the hold stays on until a change, a successful Save or an Open clears it, so
// a full disk does not bring a new attempt and log line every frame.
struct SettingsAutoSave {
  Connection frame, shutdown;
  static void SaveIfNeeded() {
    SettingsStore& s = SettingsStore::Main();
    if (s.dirty_ && !s.autoSaveHeld_ && !s.Save()) s.autoSaveHeld_ = true;
  }
};

namespace {
SettingsAutoSave& AutoSave() {
  static SettingsAutoSave a;
  return a;
}
}  // namespace

SettingsStore& SettingsStore::Main() {
  static SettingsStore store;
  return store;
}

fs::path SettingsStore::DefaultDirectory() {
  if (char* pref = SDL_GetPrefPath("Sidebrawl", "Sidebrawl")) {
    fs::path p(pref);
    SDL_free(pref);
    return p;
  }
  Log::Warn("Settings: no per-user data folder ({}); keeping settings in the working folder", SDL_GetError());
  return fs::path(".");
}

void SettingsStore::Start(const fs::path& directory) {
  Main().Open(directory.empty() ? DefaultDirectory() : directory);
  SettingsAutoSave& a = AutoSave();
  a.frame = AppLoop::afterFrame().Connect([] { SettingsAutoSave::SaveIfNeeded(); });
  a.shutdown = AppLoop::shutdown().Connect([] { SettingsAutoSave::SaveIfNeeded(); });
}

// Fills why whenever it returns false. The map is cleared only once the text has parsed as an
// object, so a failed read leaves out untouched.
bool SettingsStore::ReadFile(const fs::path& path, std::map<std::string, Value>& out, std::string& why) const {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    why = "is not a file";
    return false;
  }
  // Measured before it is read: a huge file of garbage would cost seconds and gigabytes
  // to parse, and no real save comes near the limit.
  const auto size = fs::file_size(path, ec);
  if (ec || size > kMaxFileBytes) {
    why = ec ? "cannot be measured (" + ec.message() + ")"
             : "is " + std::to_string(size) + " bytes, over the " + std::to_string(kMaxFileBytes) +
                   " a settings file may hold";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The false turns exceptions off: bad text gives a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded()) {
    why = "is not valid JSON (damaged or cut short)";
    return false;
  }
  if (!j.is_object()) {
    why = "is not a settings object";
    return false;
  }
  out.clear();
  // One bad entry costs that entry only: the rest of the player's data is still good.
  auto section = [&](const char* name, auto accept) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_object()) {
      Log::Warn("Settings: {}: \"{}\" is not an object; ignored", path.string(), name);
      return;
    }
    for (auto e = it->begin(); e != it->end(); ++e)
      if (!accept(e.key(), e.value()))
        Log::Warn("Settings: {}: /{}/{} has the wrong type; ignored", path.string(), name, e.key());
  };
  // A damaged number beyond the type is dropped like a wrong type, not wrapped or
  // converted out of range.
  section("ints", [&](const std::string& k, const nlohmann::json& v) {
    if (!v.is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned, so each kind is tested in its own
    // 64-bit type: 3000000000 is over the 32-bit int limit of 2147483647 and is dropped.
    if (v.is_number_unsigned() ? !std::in_range<int>(v.get<uint64_t>()) : !std::in_range<int>(v.get<int64_t>()))
      return false;
    // Keys share one map across the sections, so a name that appears in two of them ends with the
    // later section's value, strings last.
    out[k] = v.get<int>();
    return true;
  });
  section("floats", [&](const std::string& k, const nlohmann::json& v) {
    // Whole numbers are accepted here too, so 3 loads as 3.0; 1e39 is beyond the float range
    // (about 3.4e38) and is dropped.
    if (!v.is_number() || std::fabs(v.get<double>()) > std::numeric_limits<float>::max()) return false;
    out[k] = v.get<float>();
    return true;
  });
  section("strings", [&](const std::string& k, const nlohmann::json& v) {
    if (!v.is_string()) return false;
    out[k] = v.get<std::string>();
    return true;
  });
  return true;
}

void SettingsStore::Open(const fs::path& directory) {
  directory_ = directory;
  values_.clear();
  dirty_ = false;
  autoSaveHeld_ = false;
  // Stays false unless the main file itself loads, so after a fallback the next Save does not copy
  // a damaged main file over the good backup.
  fileIsGood_ = false;
  std::error_code ec;
  const bool hasMain = fs::exists(file(), ec), hasBackup = fs::exists(backupFile(), ec);
  std::string why;
  if (hasMain && ReadFile(file(), values_, why)) {
    source_ = Source::File;
    fileIsGood_ = true;
    return;
  }
  if (hasMain) Log::Warn("Settings: {} {}; trying the backup", file().string(), why);
  if (hasBackup && ReadFile(backupFile(), values_, why)) {
    source_ = Source::Backup;
    Log::Warn("Settings: loaded the backup {}", backupFile().string());
    dirty_ = true;  // put a good main file back at the next save
    return;
  }
  if (hasBackup) Log::Warn("Settings: backup {} {}; starting from defaults", backupFile().string(), why);
  else if (hasMain) Log::Warn("Settings: no backup beside {}; starting from defaults", file().string());
  values_.clear();
  // Defaults means files were there but none could be read; None means there was nothing to read.
  source_ = hasMain || hasBackup ? Source::Defaults : Source::None;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  // Assigning also replaces a value of another type under the same key. Writing an equal value
  // still marks the store dirty.
  values_[key] = value;
  dirty_ = true;
  autoSaveHeld_ = false;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  dirty_ = true;
  autoSaveHeld_ = false;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
  autoSaveHeld_ = false;
}

void SettingsStore::DeleteKey(const std::string& key) {
  // erase returns 0 for an absent key, which then causes no save.
  if (values_.erase(key)) {
    dirty_ = true;
    autoSaveHeld_ = false;
  }
}

void SettingsStore::DeleteAll() {
  values_.clear();
  dirty_ = true;
  autoSaveHeld_ = false;
}

std::string SettingsStore::Serialize() const {
  nlohmann::json j = {{"ints", nlohmann::json::object()},
                      {"floats", nlohmann::json::object()},
                      {"strings", nlohmann::json::object()}};
  for (auto& [k, v] : values_) {
    if (auto* i = std::get_if<int>(&v)) j["ints"][k] = *i;
    else if (auto* f = std::get_if<float>(&v)) j["floats"][k] = *f;
    else j["strings"][k] = std::get<std::string>(v);
  }
  return j.dump(2) + "\n";
}

// The whole file or nothing: written, flushed and synced before anyone renames it.
bool SettingsStore::WriteFile(const fs::path& path, const std::string& text, std::string& why) const {
#ifdef SIDEBRAWL_POSIX_FILES
  // O_TRUNC clears what an interrupted save may have left in the temp file.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < text.size()) {
    // write may take fewer bytes than asked: of 1000 bytes a first call may take 600, and the next
    // starts at offset 600 for the other 400.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      // A signal interrupted the call before it wrote anything, so the same range is tried again.
      if (errno == EINTR) continue;
      why = std::strerror(errno);
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // EINVAL means this kind of file cannot be synced, which is not a write failure.
  if (::fsync(fd) != 0 && errno != EINVAL) {
    why = std::string("sync: ") + std::strerror(errno);
    ::close(fd);
    return false;
  }
  // close can report a write error that was delayed until now.
  if (::close(fd) != 0) {
    why = std::strerror(errno);
    return false;
  }
  return true;
#else
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
  // fclose comes first in the expression so the file is closed even when ok is already false.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) why = "write failed";
  return ok;
#endif
}

bool SettingsStore::Save() {
  if (directory_.empty()) {
    Log::Error("Settings: no folder opened; nothing saved");
    return false;
  }
  std::error_code ec;
  fs::create_directories(directory_, ec);
  if (ec || !fs::is_directory(directory_, ec)) {
    Log::Error("Settings: could not save {}: the folder {} cannot be made", file().string(), directory_.string());
    return false;
  }
  // In the same folder as the target, so the final rename stays within one file system.
  const fs::path tmp = directory_ / "settings.json.tmp";
  std::string why;
  const std::string text = Serialize();
  // A file the next start would refuse to read is not written over a good one.
  if (text.size() > kMaxFileBytes) {
    Log::Error("Settings: could not save {}: it would be {} bytes, over the {} a settings file may hold; the old "
               "file is kept",
               file().string(), text.size(), kMaxFileBytes);
    return false;
  }
  if (!WriteFile(tmp, text, why)) {
    Log::Error("Settings: could not save {}: writing {} failed ({}); the old file is kept", file().string(),
               tmp.string(), why);
    if (fs::is_regular_file(tmp, ec)) fs::remove(tmp, ec);
    return false;
  }
  // The file being replaced was good: it becomes the backup (copied, then renamed, so a
  // crash here leaves the old backup whole).
  if (fileIsGood_ && fs::exists(file(), ec)) {
    const fs::path bakTmp = directory_ / "settings.json.bak.tmp";
    // Copied, not moved, so settings.json stays in place until the new file replaces it.
    if (fs::copy_file(file(), bakTmp, fs::copy_options::overwrite_existing, ec))
      fs::rename(bakTmp, backupFile(), ec);
    // A failed backup only warns; the save goes on.
    if (ec) {
      Log::Warn("Settings: could not refresh the backup {} ({})", backupFile().string(), ec.message());
      fs::remove(bakTmp, ec);
    }
  }
  // The moment the save takes effect: before it the old file is in place, after it the new one.
  fs::rename(tmp, file(), ec);
  if (ec) {
    Log::Error("Settings: could not save {}: {}; the old file is kept", file().string(), ec.message());
    fs::remove(tmp, ec);
    return false;
  }
#ifdef SIDEBRAWL_POSIX_FILES
  // The rename itself lives in the folder: sync it too, or a power cut can undo it.
  int dfd = ::open(directory_.c_str(), O_RDONLY);
  // Best effort: the new file is already in place, so a folder that cannot be opened does not fail
  // the save.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
#endif
  fileIsGood_ = true;
  dirty_ = false;
  autoSaveHeld_ = false;
#ifdef __EMSCRIPTEN__
  // A page's files live in memory: the page copies them to the browser's storage.
  EM_ASM({
    if (Module.sidebrawlPersist) Module.sidebrawlPersist();
  });
#endif
  return true;
}

}  // namespace engine
