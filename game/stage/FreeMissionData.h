#pragma once
// One free-mode mission: the stage it plays, rebuilt each time the mission is chosen
// from a pool of primary sections and a pool of fillers, and one wave card per difficulty.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/campaign/StageEnums.h"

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

  // The Easy and Medium caps of the section count's upper bound.
  static constexpr int kEasySectionCap = 3;
  static constexpr int kMediumSectionCap = 4;

  FreeMissionData();
  ~FreeMissionData() override;

  static void Describe(engine::Fields<FreeMissionData>& f);
  // The draw needs a non-empty range (min < max, max above 0) and a primary section.
  void Validate(engine::LoadContext& ctx) override;

  // Draws a difficulty (0, 1 or 2 with equal chance) and names it.
  void DrawDifficulty();
  void SetDifficulty(int index);
  // The upper bound of the section count at the current difficulty (not written back).
  int SectionCountCap() const;
  // Draws this play of the mission into its stage's section list: the count, then filler
  // sections and the primary one. Each entry is a run-time copy, so the shared sections
  // (which several missions draw from) keep their own cards. Returns the stage.
  StageData* DefineRelatedSections();
  // Gives every drawn section a run-time copy of the difficulty's card: a section with a
  // `unitCount` win objective spawns that many units and stops, any other spawns without
  // end. The shared cards are never written.
  void AppplyDifficultyToSectionSpawner();
  // Both of the above, after a drawn or given difficulty: what choosing the mission does.
  StageData* Assemble();
  // The shared sections the last draw took, in play order (the stage holds copies of them).
  const std::vector<SectionData*>& drawnSections() const { return drawn_; }

 private:
  SectionData* DrawPrimary() const;
  std::vector<SectionData*> drawn_;
  std::vector<std::unique_ptr<SectionData>> runSections_;
  std::vector<std::unique_ptr<SpawnerCard>> runCards_;
};

}  // namespace game
