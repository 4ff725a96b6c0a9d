#include "game/campaign/SpawnerCard.h"

#include "engine/assets/ReadValue.h"
#include "game/campaign/SpawnDraw.h"

namespace game {

void UnitCard::Describe(engine::Fields<UnitCard>& f) {
  f.Field("unitPrefab", &UnitCard::unitPrefab)
      .Field("spawnChance", &UnitCard::spawnChance).Range(0, 100)
      .Field("unitPoin", &UnitCard::unitPoin).Range(0, 10000)
      .Field("unitLimitPool", &UnitCard::unitLimitPool).Range(0, 1000);
}

void SpawnerCard::Describe(engine::Fields<SpawnerCard>& f) {
  f.Field("maxSpawnPool", &SpawnerCard::maxSpawnPool).Range(0, 1000)
      .Field("spawnInterval", &SpawnerCard::spawnInterval).Range(0, 3600)
      .Field("unlimitedSpawn", &SpawnerCard::unlimitedSpawn)
      .Field("segmentPoin", &SpawnerCard::segmentPoin).Range(0, 100000)
      .Field("unitSpawnedCard", &SpawnerCard::unitSpawnedCard);
}

void SpawnerCard::Validate(engine::LoadContext& ctx) {
  auto scope = ctx.Push("unitSpawnedCard");
  int total = 0;
  for (size_t i = 0; i < unitSpawnedCard.size(); ++i) {
    const UnitCard& card = unitSpawnedCard[i];
    auto s = ctx.Push(i);
    if (card.spawnChance < 0) {
      auto f = ctx.Push("spawnChance");
      ctx.Error("a weight cannot be negative");
    }
    if (card.spawnChance > 0 && card.unitPoin <= 0) {
      auto f = ctx.Push("unitPoin");
      ctx.Error("a card that can be drawn must cost at least 1 point, or a queue fill never ends");
    }
    if (!card.unitPrefab) {
      auto f = ctx.Push("unitPrefab");
      ctx.Error("a card needs the unit it spawns");
    }
    total += card.spawnChance > 0 ? card.spawnChance : 0;
  }
  if (segmentPoin > 0 && total <= 0)
    ctx.Error(unitSpawnedCard.empty() ? "no cards to draw from" : "the spawnChance weights are all zero: no card can ever be drawn");
  // The per-name limit swaps the next unit for one of another name; when every card that
  // can be drawn spawns one limited name there is none, and the wave stalls at the limit.
  std::string only;
  bool oneName = total > 0;
  for (const UnitCard& card : unitSpawnedCard) {
    if (card.spawnChance <= 0 || !card.unitPrefab) continue;
    const std::string name = UnitNameOf(card.unitPrefab);
    if (name.empty() || (!only.empty() && name != only)) oneName = false;
    only = name;
  }
  if (oneName && NameLimit(*this, only) < kNoNameLimit)
    ctx.Error("every card spawns \"" + only + "\" and its unitLimitPool is " + std::to_string(NameLimit(*this, only)) +
              ": at the limit no unit of another name can take the next place; cap the wave with maxSpawnPool instead");
}

SIDEBRAWL_ASSET(SpawnerCard);

}  // namespace game
