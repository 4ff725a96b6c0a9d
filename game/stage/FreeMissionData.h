#pragma once
// One free-mode mission: the stage it plays, rebuilt each time the mission is chosen
// from a pool of primary sections and a pool of fillers, and one wave card per difficulty.
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/stage/StageEnums.h"

namespace game {

class SectionData;
class SpawnerCard;
class StageData;

class FreeMissionData : public engine::DataAsset {
 public:
  StageData* stage = nullptr;
  std::string title;       // "Duel" picks the primary section by difficulty
  std::string iconStage;   // picture names
  std::string bgStage;
  std::vector<SectionData*> primarySection;
  std::vector<SectionData*> relatedSection;
  int minSectionCount = 1;  // sections drawn from min up to but not including max
  int maxSectionCount = 2;
  bool isSectionPrimaryLast = false;
  UIStageType type = UIStageType::none;
  std::vector<SpawnerCard*> spawnerDifficulty;  // indexed by difficultyIndex
  std::string difficultyName;
  int difficultyIndex = 0;

  static void Describe(engine::Fields<FreeMissionData>& f);
  // The draw needs a non-empty range (min < max, max above 0) and a primary section.
  void Validate(engine::LoadContext& ctx) override;
};

}  // namespace game
