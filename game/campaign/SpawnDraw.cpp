#include "game/campaign/SpawnDraw.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "game/campaign/SpawnerCard.h"
#include "game/units/CharacterData.h"

namespace game {

int TotalWeight(const SpawnerCard& card) {
  int total = 0;
  for (const UnitCard& c : card.unitSpawnedCard)
    if (c.spawnChance > 0 && c.unitPrefab) total += c.spawnChance;
  return total;
}

const UnitCard* DrawCard(const SpawnerCard& card) {
  if (TotalWeight(card) <= 0) return nullptr;
  for (int roll = 0; roll < kMaxRollsPerDraw; ++roll) {
    const int r = engine::Random::Range(0, 100);
    int sum = 0;
    for (const UnitCard& c : card.unitSpawnedCard) {
      sum += c.spawnChance > 0 ? c.spawnChance : 0;
      if (sum > r) {
        if (c.unitPrefab) return &c;
        break;  // a card without its unit is a miss, drawn again
      }
    }
  }
  return nullptr;
}

std::vector<const engine::Template*> FillQueue(const SpawnerCard& card) {
  std::vector<const engine::Template*> queue;
  int points = card.segmentPoin;
  while (points > 0 && static_cast<int>(queue.size()) < kMaxQueuedPerFill) {
    const UnitCard* c = DrawCard(card);
    if (!c || c->unitPoin <= 0) break;
    queue.push_back(c->unitPrefab);
    points -= c->unitPoin;
  }
  return queue;
}

namespace {

const nlohmann::json* FindComponent(const nlohmann::json& node, const char* type) {
  auto it = node.find("components");
  if (it == node.end() || !it->is_array()) return nullptr;
  for (const auto& c : *it)
    if (engine::ComponentClassOf(c) == type) return &c;
  return nullptr;
}

std::string ReadUnitName(const engine::Template& t) {
  const nlohmann::json* root = &t.json();
  // A template that is a copy of another with overrides: the base names the data.
  const engine::Template* base = &t;
  for (int depth = 0; depth < 8 && base; ++depth) {
    const nlohmann::json& j = base->json();
    const nlohmann::json* unit = FindComponent(j, "UnitBase");
    // An override names the data only when it sets it; one that sets the unit's type or
    // faction alone leaves the data to the unit it overrides.
    if (const auto ov = j.find("override"); ov != j.end() && ov->is_object() && ov->contains("UnitBase") &&
                                           (*ov)["UnitBase"].contains("unitData"))
      unit = &(*ov)["UnitBase"];
    if (unit && unit->contains("unitData") && (*unit)["unitData"].is_string()) {
      if (!FindComponent(*root, "Stats") && !FindComponent(j, "Stats")) return {};
      const auto* data = engine::Assets::Load<CharacterData>((*unit)["unitData"].get<std::string>());
      return data ? data->unitName : std::string();
    }
    const auto ref = j.find("template");
    base = ref != j.end() && ref->is_string() ? engine::Assets::LoadTemplate(ref->get<std::string>()) : nullptr;
  }
  return {};
}

}  // namespace

std::string UnitNameOf(const engine::Template* unit) { return unit ? ReadUnitName(*unit) : std::string(); }

int NameLimit(const SpawnerCard& card, const std::string& name) {
  for (const UnitCard& c : card.unitSpawnedCard)
    if (c.unitPrefab && UnitNameOf(c.unitPrefab) == name) return c.unitLimitPool > 0 ? c.unitLimitPool : kNoNameLimit;
  return kNoNameLimit;
}

}  // namespace game
