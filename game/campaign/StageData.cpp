#include "game/campaign/StageData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/ReadValue.h"

#include "game/campaign/SpawnerCard.h"

namespace game {

void Objective::Describe(engine::Fields<Objective>& f) {
  f.Field("objectiveName", &Objective::objectiveName)
      .Field("condition", &Objective::condition)
      .Field("time", &Objective::time).Range(0, 36000)
      .Field("unitCount", &Objective::unitCount).Range(0, 100000)
      .Field("goToPosition", &Objective::goToPosition).Range(-engine::Limits::kDistance, engine::Limits::kDistance);
}

void PresetUnit::Describe(engine::Fields<PresetUnit>& f) {
  f.Field("unit", &PresetUnit::unit).Required()
      .Field("position", &PresetUnit::position).Range(-engine::Limits::kDistance, engine::Limits::kDistance);
}

void SpecifiedUnitPreset::Describe(engine::Fields<SpecifiedUnitPreset>& f) {
  f.Field("specifiedUnits", &SpecifiedUnitPreset::specifiedUnits);
}

void SectionData::Describe(engine::Fields<SectionData>& f) {
  f.Field("chunk", &SectionData::chunk)
      .Field("spawnerCard", &SectionData::spawnerCard)
      .Field("winObjectiveType", &SectionData::winObjectiveType)
      .Field("winObjectives", &SectionData::winObjectives)
      .Field("presetUnits", &SectionData::presetUnits)
      .Field("presetAllies", &SectionData::presetAllies)
      .Field("unitToDefeat", &SectionData::unitToDefeat)
      .Field("separatorInspector", &SectionData::separatorInspector)
      .Field("loseObjectiveType", &SectionData::loseObjectiveType)
      .Field("loseObjectives", &SectionData::loseObjectives)
      .Field("unitToProtect", &SectionData::unitToProtect);
}

bool TemplateHasChunkData(const engine::Template& t) {
  const nlohmann::json& comps = t.json().value("components", nlohmann::json::array());
  if (!comps.is_array()) return false;
  for (const auto& c : comps)
    if (engine::ComponentClassOf(c) == "ChunkData") return true;
  return false;
}

namespace {

// Whether the node, its children or the templates it nests carry a component of that type.
bool HasComponent(const nlohmann::json& node, const std::string& type, int depth) {
  if (depth > 16 || !node.is_object()) return false;
  if (auto it = node.find("components"); it != node.end() && it->is_array())
    for (const auto& c : *it)
      if (engine::ComponentClassOf(c) == type) return true;
  if (auto it = node.find("template"); it != node.end() && it->is_string() && engine::Assets::Exists(it->get<std::string>()))
    if (const engine::Template* t = engine::Assets::LoadTemplate(it->get<std::string>()))
      if (HasComponent(t->json(), type, depth + 1)) return true;
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (const auto& child : *it)
      if (HasComponent(child, type, depth + 1)) return true;
  return false;
}

// Fewest units a limited queue can hold: the budget spent on the dearest card alone.
int FewestQueued(const SpawnerCard& card) {
  int dearest = 0;
  for (const UnitCard& c : card.unitSpawnedCard)
    if (c.spawnChance > 0 && c.unitPrefab) dearest = std::max(dearest, c.unitPoin);
  if (dearest <= 0 || card.segmentPoin <= 0) return 0;
  return (card.segmentPoin + dearest - 1) / dearest;
}

bool Needs(const std::vector<Objective>& list, ObjectiveCondition c) {
  for (const Objective& o : list)
    if (o.condition == c) return true;
  return false;
}

void CheckGroup(const std::vector<SpecifiedUnitPreset>& groups, const char* field, const char* side,
                engine::LoadContext& ctx) {
  auto scope = ctx.Push(field);
  if (groups.empty() || groups.front().specifiedUnits.empty())
    ctx.Error(std::string("a specificUnit ") + side + " objective needs a first group with at least one unit");
}

void CheckObjectives(const std::vector<Objective>& list, const char* field, engine::LoadContext& ctx) {
  auto scope = ctx.Push(field);
  for (size_t i = 0; i < list.size(); ++i) {
    auto s = ctx.Push(i);
    const Objective& o = list[i];
    if (o.condition == ObjectiveCondition::time && !(o.time > 0.0f)) {
      auto f = ctx.Push("time");
      ctx.Error("a time objective needs a countdown above 0 seconds");
    }
    if (o.condition == ObjectiveCondition::unitCount && o.unitCount <= 0) {
      auto f = ctx.Push("unitCount");
      ctx.Error("a unitCount objective needs a count of at least 1");
    }
  }
}

}  // namespace

void SectionData::Validate(engine::LoadContext& ctx) {
  {
    auto scope = ctx.Push("chunk");
    if (chunk.empty()) ctx.Error("a section without chunks has no ground between its boundaries");
    for (size_t i = 0; i < chunk.size(); ++i) {
      auto s = ctx.Push(i);
      if (!chunk[i]) ctx.Error("empty chunk entry");
      else if (!TemplateHasChunkData(*chunk[i])) ctx.Error("\"" + chunk[i]->path() + "\" has no ChunkData, so nothing can join it");
    }
  }
  bool doors = false;
  for (const engine::Template* t : chunk) doors = doors || (t && HasComponent(t->json(), "EnemySpawner", 0));
  if (spawnerCard && !doors) {
    auto scope = ctx.Push("spawnerCard");
    ctx.Error("a wave card, but none of the section's chunks has a spawn door (EnemySpawner): no wave can come out");
  }
  // A count to defeat that the section's units can never reach.
  const bool endless = spawnerCard && doors && spawnerCard->unlimitedSpawn;
  const bool producers = std::any_of(chunk.begin(), chunk.end(), [](const engine::Template* t) {
    return t && HasComponent(t->json(), "Spawner_FromUnit", 0);
  });
  if (!endless && !producers) {
    int available = static_cast<int>(presetUnits.size()) + (spawnerCard && doors ? FewestQueued(*spawnerCard) : 0);
    for (size_t i = 0; i < winObjectives.size(); ++i)
      if (winObjectives[i].condition == ObjectiveCondition::unitCount && winObjectives[i].unitCount > available) {
        auto scope = ctx.Push("winObjectives");
        auto s = ctx.Push(i);
        auto f = ctx.Push("unitCount");
        ctx.Error("asks for " + std::to_string(winObjectives[i].unitCount) + " defeated, but the section may field only " +
                  std::to_string(available) + " (its preset units and the fewest its wave card can queue)");
      }
  }
  CheckObjectives(winObjectives, "winObjectives", ctx);
  CheckObjectives(loseObjectives, "loseObjectives", ctx);
  if (Needs(winObjectives, ObjectiveCondition::specificUnit)) CheckGroup(unitToDefeat, "unitToDefeat", "win", ctx);
  if (Needs(loseObjectives, ObjectiveCondition::specificUnit)) CheckGroup(unitToProtect, "unitToProtect", "lose", ctx);
}

void StageData::Describe(engine::Fields<StageData>& f) {
  f.Field("isFreeMode", &StageData::isFreeMode)
      .Field("freeModeTitle", &StageData::freeModeTitle)
      .Field("isFreeMissionClear", &StageData::isFreeMissionClear)
      .Field("heroSelected", &StageData::heroSelected)
      .Field("playerStartPosition", &StageData::playerStartPosition).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("sections", &StageData::sections)
      .Field("isCostumeReward", &StageData::isCostumeReward)
      .Field("rewardedCostumeIndex", &StageData::rewardedCostumeIndex).Range(0, 100)
      .Field("costumeRewardName", &StageData::costumeRewardName)
      .Field("costumeRewardSprite", &StageData::costumeRewardSprite);
}

void StageData::Validate(engine::LoadContext& ctx) {
  auto scope = ctx.Push("sections");
  // Free missions fill their list when they are chosen.
  if (sections.empty() && !isFreeMode) ctx.Error("a campaign stage needs at least one section");
  for (size_t i = 0; i < sections.size(); ++i)
    if (!sections[i]) {
      auto s = ctx.Push(i);
      ctx.Error("empty section entry");
    }
}

SIDEBRAWL_ASSET(SectionData);
SIDEBRAWL_ASSET(StageData);

}  // namespace game
