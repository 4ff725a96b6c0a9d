#include "game/stage/FreeMissionData.h"

#include <algorithm>

#include "engine/assets/ReadValue.h"
#include "engine/core/Random.h"

#include "game/campaign/SpawnerCard.h"
#include "game/campaign/StageData.h"

namespace game {

void FreeMissionData::Describe(engine::Fields<FreeMissionData>& f) {
  f.Field("stage", &FreeMissionData::stage).Required()
      .Field("title", &FreeMissionData::title)
      .Field("iconStage", &FreeMissionData::iconStage)
      .Field("bgStage", &FreeMissionData::bgStage)
      .Field("primarySection", &FreeMissionData::primarySection)
      .Field("relatedSection", &FreeMissionData::relatedSection)
      .Field("minSectionCount", &FreeMissionData::minSectionCount).Range(0, 100)
      .Field("maxSectionCount", &FreeMissionData::maxSectionCount).Range(0, 100)
      .Field("isSectionPrimaryLast", &FreeMissionData::isSectionPrimaryLast)
      .Field("type", &FreeMissionData::type)
      .Field("spawnerDifficulty", &FreeMissionData::spawnerDifficulty)
      .Field("difficultyName", &FreeMissionData::difficultyName)
      .Field("difficultyIndex", &FreeMissionData::difficultyIndex).Range(0, 2);
}

void FreeMissionData::Validate(engine::LoadContext& ctx) {
  // The upper bound is left out of the draw: 2 and 4 give 2 or 3 sections, while 3 and 3 leave
  // nothing to draw.
  if (minSectionCount >= maxSectionCount) {
    auto s = ctx.Push("maxSectionCount");
    ctx.Error("must be above minSectionCount (" + std::to_string(minSectionCount) + " >= " +
              std::to_string(maxSectionCount) + "): the section count is drawn from min up to but not including max");
  } else if (maxSectionCount <= 1) {
    auto s = ctx.Push("maxSectionCount");
    ctx.Error("must be at least 2, or the mission is drawn with no section");
  }
  if (minSectionCount < 1) {
    auto s = ctx.Push("minSectionCount");
    ctx.Error("must be at least 1, or the mission may be drawn with no section");
  }
  if (primarySection.empty()) {
    auto s = ctx.Push("primarySection");
    ctx.Error("a mission needs at least one primary section");
  }
  if (title == "Duel" && primarySection.size() < 3) {
    auto s = ctx.Push("primarySection");
    ctx.Error("a \"Duel\" mission picks its primary section by difficulty (0 to 2): it needs three");
  }
  // difficultyIndex runs from 0 to 2 and picks the card, so with two cards index 2 would lie past
  // the end.
  if (spawnerDifficulty.size() < 3) {
    auto s = ctx.Push("spawnerDifficulty");
    ctx.Error("one card per difficulty (Easy, Medium, Hard): needs three");
  }
  if (!stage) {
    auto s = ctx.Push("stage");
    ctx.Error("a mission needs the stage it plays");
  }
}

FreeMissionData::FreeMissionData() = default;
FreeMissionData::~FreeMissionData() = default;

void FreeMissionData::SetDifficulty(int index) {
  static const char* const names[] = {"Easy", "Medium", "Hard"};
  difficultyIndex = std::clamp(index, 0, 2);
  difficultyName = names[difficultyIndex];
}

void FreeMissionData::DrawDifficulty() { SetDifficulty(engine::Random::Range(0, 3)); }

int FreeMissionData::SectionCountCap() const {
  if (difficultyIndex == 0) return std::min(maxSectionCount, kEasySectionCap);
  if (difficultyIndex == 1) return std::min(maxSectionCount, kMediumSectionCap);
  return maxSectionCount;
}

SectionData* FreeMissionData::DrawPrimary() const {
  if (primarySection.empty()) return nullptr;
  // A duel's opponent grows with the difficulty; a short list gives its last entry.
  if (title == "Duel") return primarySection[std::min<size_t>(static_cast<size_t>(difficultyIndex), primarySection.size() - 1)];
  return primarySection[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(primarySection.size())))];
}

StageData* FreeMissionData::DefineRelatedSections() {
  if (!stage) return nullptr;
  stage->sections.clear();
  drawn_.clear();
  runSections_.clear();
  runCards_.clear();
  const int n = engine::Random::Range(minSectionCount, SectionCountCap());
  auto filler = [&]() -> SectionData* {
    if (relatedSection.empty()) return DrawPrimary();
    return relatedSection[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(relatedSection.size())))];
  };
  std::vector<SectionData*> drawn;
  if (isSectionPrimaryLast) {
    if (n > 0) {
      if (!relatedSection.empty())
        for (int i = 0; i < n - 1; ++i) drawn.push_back(filler());
      drawn.push_back(DrawPrimary());
    }
  } else if (n == 1) {
    drawn.push_back(DrawPrimary());
  } else {
    for (int i = 0; i < n; ++i) drawn.push_back(filler());
  }
  for (SectionData* s : drawn) {
    if (!s) continue;
    drawn_.push_back(s);
    runSections_.push_back(std::make_unique<SectionData>(*s));
    stage->sections.push_back(runSections_.back().get());
  }
  return stage;
}

void FreeMissionData::AppplyDifficultyToSectionSpawner() {
  if (!stage) return;
  SpawnerCard* shared = difficultyIndex >= 0 && difficultyIndex < static_cast<int>(spawnerDifficulty.size())
                            ? spawnerDifficulty[static_cast<size_t>(difficultyIndex)]
                            : nullptr;
  for (std::unique_ptr<SectionData>& section : runSections_) {
    if (!shared) {
      section->spawnerCard = nullptr;
      continue;
    }
    runCards_.push_back(std::make_unique<SpawnerCard>(*shared));
    SpawnerCard& card = *runCards_.back();
    const auto count = std::find_if(section->winObjectives.begin(), section->winObjectives.end(),
                                    [](const Objective& o) { return o.condition == ObjectiveCondition::unitCount; });
    if (count != section->winObjectives.end()) {
      // A budget of unitCount points alone would fall short of the count whenever units
      // cost more than one point, and the section could never be cleared: the budget
      // buys at least that many of the dearest unit.
      int dearest = 1;
      for (const UnitCard& c : card.unitSpawnedCard)
        if (c.spawnChance > 0) dearest = std::max(dearest, c.unitPoin);
      card.unlimitedSpawn = false;
      card.segmentPoin = count->unitCount * dearest;
    } else {
      card.unlimitedSpawn = true;
    }
    section->spawnerCard = &card;
  }
}

StageData* FreeMissionData::Assemble() {
  StageData* s = DefineRelatedSections();
  AppplyDifficultyToSectionSpawner();
  return s;
}

SIDEBRAWL_ASSET(FreeMissionData);

}  // namespace game
