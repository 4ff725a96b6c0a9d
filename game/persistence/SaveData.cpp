#include "game/persistence/SaveData.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/SettingsStore.h"
#include "game/campaign/StageData.h"

namespace game {
namespace {

engine::SettingsStore* g_store = nullptr;

// An int key that holds a value of another type reads back as whichever default is
// asked for; asking twice with different defaults tells the two apart.
bool HoldsInt(const engine::SettingsStore& s, const std::string& key) {
  // A genuinely stored INT_MIN fails the first comparison but passes the second, so only a value
  // that echoes both defaults counts as mistyped.
  return s.GetInt(key, INT_MIN) != INT_MIN || s.GetInt(key, INT_MAX) != INT_MAX;
}
bool HoldsFloat(const engine::SettingsStore& s, const std::string& key) {
  return s.GetFloat(key, -1.0f) != -1.0f || s.GetFloat(key, -2.0f) != -2.0f;
}

// Reads an int key, clamped to [lo, hi]. Absent: `absent`, stored only when `create`.
// Stored with the wrong type: rewritten with `absent`, with a warning naming the key.
int ReadInt(engine::SettingsStore& s, const char* key, int absent, int lo, int hi, bool create) {
  if (!s.HasKey(key)) {
    if (create) s.SetInt(key, absent);
    return absent;
  }
  if (!HoldsInt(s, key)) {
    engine::Log::Warn("save data: {} in {} is not a whole number; reset to {}", key, s.file().string(), absent);
    s.SetInt(key, absent);
    return absent;
  }
  const int v = s.GetInt(key, absent);
  // The corrected value is written back, so the warning does not repeat on the next load: an
  // unlock counter of 15 with the range 0..12 becomes 12 in the store too.
  const int clamped = std::clamp(v, lo, hi);
  if (clamped != v) {
    engine::Log::Warn("save data: {} = {} in {} is outside {}..{}; using {}", key, v, s.file().string(), lo, hi, clamped);
    s.SetInt(key, clamped);
  }
  return clamped;
}

// Unlike most int keys, a missing volume is created at once, at full level.
float ReadVolume(engine::SettingsStore& s, const char* key) {
  if (!s.HasKey(key)) {
    s.SetFloat(key, 1.0f);
    return 1.0f;
  }
  float v = 1.0f;
  if (HoldsFloat(s, key)) {
    v = s.GetFloat(key, 1.0f);
  } else if (HoldsInt(s, key)) {
    v = static_cast<float>(s.GetInt(key, 1));  // a whole number is still a level
  } else {
    engine::Log::Warn("save data: {} in {} is not a number; reset to 1", key, s.file().string());
    s.SetFloat(key, 1.0f);
    return 1.0f;
  }
  // NaN and infinity become 1 here, because clamping a NaN would hand the NaN back.
  const float clamped = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
  // The second test turns a whole number into a float entry: a stored int 1 already equals its
  // clamped value, yet it is rewritten as 1.0.
  if (clamped != v || !HoldsFloat(s, key)) s.SetFloat(key, clamped);
  return clamped;
}

// An empty list gives 0 instead of -1, which keeps the upper bound of std::clamp from falling
// below its lower bound of 0, a case that is undefined.
int LastIndex(const std::vector<const engine::Template*>& list) {
  return std::max(0, static_cast<int>(list.size()) - 1);
}

}  // namespace

void SaveData::Describe(engine::Fields<SaveData>& f) {
  f.Field("stagesData", &SaveData::stagesData)
      .Field("heroCostume", &SaveData::heroCostume)
      .Field("villainCostume", &SaveData::villainCostume)
      .Field("isHeroStage", &SaveData::isHeroStage)
      .Field("currentStageData", &SaveData::currentStageData);
}

// The pointer is kept, not owned: the store must outlive its use here, and nullptr goes back to
// the main store.
void SaveData::UseStore(engine::SettingsStore* store) { g_store = store; }

engine::SettingsStore& SaveData::Store() { return g_store ? *g_store : engine::SettingsStore::Main(); }

void SaveData::Awake() {
  // A later copy leaves before it reads or repairs anything in the store.
  if (!engine::KeepFirstOfKind(this, instance)) return;
  Load();
  LoadVolume();
}

void SaveData::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SaveData::Update() {
  if (engine::Input::GetKeyDown("Y")) Save();
}

// The costume lists must be filled before this runs, since they set the limits: three costumes
// allow 0..2, and an empty list forces a stored index back to 0. Only the tutorial key is created
// when absent.
void SaveData::Load() {
  engine::SettingsStore& s = Store();
  unlockedHeroStage = ReadInt(s, kUnlockedHeroStage, 0, 0, kStagesPerSide, false);
  unlockedVillainStage = ReadInt(s, kUnlockedVillainStage, 0, 0, kStagesPerSide, false);
  selectedHeroCostume = ReadInt(s, kSelectedHeroCostume, 0, 0, LastIndex(heroCostume), false);
  selectedVillainCostume = ReadInt(s, kSelectedVillainCostume, 0, 0, LastIndex(villainCostume), false);
  isTutorialDone = ReadInt(s, kTutorialDone, 0, 0, 1, true) != 0;
}

void SaveData::LoadVolume() {
  engine::SettingsStore& s = Store();
  bgmCurrentVolume = ReadVolume(s, kBGMVolume);
  sfxCurrentVolume = ReadVolume(s, kSFXVolume);
}

// Clamps what is written but leaves the fields as they are.
void SaveData::Save() {
  engine::SettingsStore& s = Store();
  s.SetInt(kUnlockedHeroStage, std::clamp(unlockedHeroStage, 0, kStagesPerSide));
  s.SetInt(kUnlockedVillainStage, std::clamp(unlockedVillainStage, 0, kStagesPerSide));
  s.SetInt(kSelectedHeroCostume, std::clamp(selectedHeroCostume, 0, LastIndex(heroCostume)));
  s.SetInt(kSelectedVillainCostume, std::clamp(selectedVillainCostume, 0, LastIndex(villainCostume)));
}

void SaveData::HeroCostumeSelected(int costumeIndex) {
  selectedHeroCostume = costumeIndex;
  Save();
}

void SaveData::VillainCostumeSelected(int costumeIndex) {
  selectedVillainCostume = costumeIndex;
  Save();
}

// Writes its own key at once, because Save does not cover the tutorial flag.
void SaveData::TutorialDone() {
  isPlayingTutorial = false;
  isTutorialDone = true;
  Store().SetInt(kTutorialDone, 1);
}

void SaveData::SaveVolume() {
  engine::SettingsStore& s = Store();
  s.SetFloat(kBGMVolume, std::clamp(bgmCurrentVolume, 0.0f, 1.0f));
  s.SetFloat(kSFXVolume, std::clamp(sfxCurrentVolume, 0.0f, 1.0f));
}

float SaveData::StoredVolume(const char* key) { return ReadVolume(Store(), key); }

void SaveData::StoreVolume(const char* key, float volume) {
  Store().SetFloat(key, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f);
}

const engine::Template* SaveData::SelectedCostume() const {
  const auto& list = isHeroStage ? heroCostume : villainCostume;
  const int i = isHeroStage ? selectedHeroCostume : selectedVillainCostume;
  // The index fields can be set without a check, so the range is tested here, which also covers an
  // empty list.
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return list[i];
}

nlohmann::json SaveData::StoredValues() {
  engine::SettingsStore& s = Store();
  nlohmann::json out = nlohmann::json::object();
  for (const char* key : {kUnlockedHeroStage, kUnlockedVillainStage, kSelectedHeroCostume, kSelectedVillainCostume,
                          kTutorialDone}) {
    // An absent key is reported as JSON null, which keeps it distinct from a stored 0.
    if (s.HasKey(key)) out[key] = s.GetInt(key, 0);
    else out[key] = nullptr;
  }
  for (const char* key : {kBGMVolume, kSFXVolume}) {
    if (s.HasKey(key)) out[key] = s.GetFloat(key, 1.0f);
    else out[key] = nullptr;
  }
  return out;
}

SIDEBRAWL_COMPONENT(SaveData);

}  // namespace game
