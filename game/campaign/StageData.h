#pragma once
// A stage as authored: the sections in play order and where the player starts. Each
// section names its chunks (laid left to right), its wave card, the units placed in it,
// the units to defeat or protect, and its win and lose objectives. The stage generator
// turns these records into a scene; a few run-time steps write into them (filled
// `unitSpecified` links, a free mission's rebuilt section list), never saved.
//
// Positions are world units relative to the section's start point: where its left
// boundary piece ends and its first chunk begins.
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/campaign/StageEnums.h"

namespace game {

class SpawnerCard;
class SpecifiedUnit;

struct Objective {
  std::string objectiveName;
  ObjectiveCondition condition = ObjectiveCondition::time;
  float time = 0.0f;   // seconds, for `time`
  int unitCount = 0;   // for `unitCount`
  // The section's container of units to defeat or protect; empty in the data, linked
  // when those units are placed.
  engine::Ref<SpecifiedUnit> unitSpecified;
  engine::Vec2 goToPosition;  // for `goToPosition`: the escape point, from the section start

  static void Describe(engine::Fields<Objective>& f);
};

struct PresetUnit {
  const engine::Template* unit = nullptr;
  engine::Vec2 position;  // from the section start

  static void Describe(engine::Fields<PresetUnit>& f);
};

// One group of specified units; sections use only the first group of their list.
struct SpecifiedUnitPreset {
  std::vector<PresetUnit> specifiedUnits;

  static void Describe(engine::Fields<SpecifiedUnitPreset>& f);
};

class SectionData : public engine::DataAsset {
 public:
  std::vector<const engine::Template*> chunk;  // every one carries a ChunkData
  SpawnerCard* spawnerCard = nullptr;          // none: no waves
  ObjectiveType winObjectiveType = ObjectiveType::and_;
  std::vector<Objective> winObjectives;
  std::vector<PresetUnit> presetUnits;
  std::vector<PresetUnit> presetAllies;
  std::vector<SpecifiedUnitPreset> unitToDefeat;
  bool separatorInspector = false;  // an authoring aid
  ObjectiveType loseObjectiveType = ObjectiveType::and_;
  std::vector<Objective> loseObjectives;
  std::vector<SpecifiedUnitPreset> unitToProtect;

  static void Describe(engine::Fields<SectionData>& f);
  // Chunks that join (each has a ChunkData), groups that exist where a `specificUnit`
  // objective needs them.
  void Validate(engine::LoadContext& ctx) override;
};

class StageData : public engine::DataAsset {
 public:
  bool isFreeMode = false;
  std::string freeModeTitle;
  bool isFreeMissionClear = false;  // set at run time when the mission is won
  const engine::Template* heroSelected = nullptr;
  engine::Vec2 playerStartPosition;
  std::vector<SectionData*> sections;  // play order
  bool isCostumeReward = false;
  int rewardedCostumeIndex = 0;
  std::string costumeRewardName;
  std::string costumeRewardSprite;  // name of a picture drawn by our code

  static void Describe(engine::Fields<StageData>& f);
  void Validate(engine::LoadContext& ctx) override;
};

// True when the template carries a ChunkData on its root, so it can be joined.
bool TemplateHasChunkData(const engine::Template& t);

}  // namespace game
