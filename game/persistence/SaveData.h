#pragma once
// The player's progress and choices, carried from scene to scene and from run to run.
// Stored in the settings store: the two unlock counters, the two selected costumes,
// the tutorial flag and the two volumes; everything else (side, current stage, free
// missions) lives only while the game runs. It also holds the authored campaign and
// each side's costume templates. The first copy survives scene loads; later ones go.
//
// Values read back are kept to what the game can use: counters 0..12, costume indices
// to the costumes that exist, volumes 0..1. A key stored with the wrong type is
// rewritten with its default, so it is never silently read as 0 for good.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace engine {
class SettingsStore;
}

namespace game {

class FreeMissionData;
class StageData;

class SaveData : public engine::Component {
 public:
  static inline SaveData* instance = nullptr;

  static constexpr const char* kUnlockedHeroStage = "unlockedHeroStage";
  static constexpr const char* kUnlockedVillainStage = "unlockedVillainStage";
  static constexpr const char* kSelectedHeroCostume = "selectedHeroCostume";
  static constexpr const char* kSelectedVillainCostume = "selectedVillainCostume";
  static constexpr const char* kTutorialDone = "TutorialDone";
  static constexpr const char* kBGMVolume = "BGMVolume";
  static constexpr const char* kSFXVolume = "SFXVolume";
  static constexpr int kStagesPerSide = 12;

  bool isPlayingTutorial = false;
  bool isTutorialDone = false;
  bool isHeroStage = true;
  int unlockedHeroStage = 0;
  int unlockedVillainStage = 0;
  std::vector<StageData*> stagesData;  // hero stages 0..11, villain stages from 12
  StageData* currentStageData = nullptr;
  int currentHeroStageIndex = 0;
  int currentVillainStageIndex = 0;
  int selectedHeroCostume = 0;
  int selectedVillainCostume = 0;
  std::vector<const engine::Template*> heroCostume;
  std::vector<const engine::Template*> villainCostume;
  bool villainFreeModeMissionPicked = false;
  bool heroFreeModeMissionPicked = false;
  std::vector<FreeMissionData*> freeMissionVillain;
  std::vector<FreeMissionData*> freeMissionHero;
  float bgmCurrentVolume = 1.0f;
  float sfxCurrentVolume = 1.0f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Load();
  void LoadVolume();
  void Save();
  void HeroCostumeSelected(int costumeIndex);
  void VillainCostumeSelected(int costumeIndex);
  void SetStage(StageData* stage) { currentStageData = stage; }
  void TutorialDone();
  void SaveVolume();

  // The fighter template of the current side at its selected costume, or nullptr.
  const engine::Template* SelectedCostume() const;
  // Every stored key with its value, as the store holds them now (the run report).
  static nlohmann::json StoredValues();
  // One stored volume read or written without a save data object (scenes that have
  // none, such as Training, still play and keep the player's levels).
  static float StoredVolume(const char* key);
  static void StoreVolume(const char* key, float volume);

  // The store this reads and writes; the main store unless a test points it elsewhere.
  static void UseStore(engine::SettingsStore* store);

  static void Describe(engine::Fields<SaveData>& f);

 private:
  static engine::SettingsStore& Store();
};

}  // namespace game
