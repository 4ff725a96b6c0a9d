/*
 * Registers a mission's fields for loading and checks that a stage can be drawn from them.
 * Validate doesn't stop at the first problem, so one load can report several fields.
 */
#include "game/stage/FreeMissionData.h"

#include "engine/assets/ReadValue.h"

#include "game/stage/SpawnerCard.h"
#include "game/stage/StageData.h"

namespace game {

void FreeMissionData::Describe(engine::Fields<FreeMissionData>& f) {
  f.Field("stage", &FreeMissionData::stage)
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

SIDEBRAWL_ASSET(FreeMissionData);

}  // namespace game
