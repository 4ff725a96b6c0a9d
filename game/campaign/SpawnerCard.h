#pragma once
// What a section's wave spawner draws from: weighted unit cards against a point budget.
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"

namespace game {

struct UnitCard {
  const engine::Template* unitPrefab = nullptr;
  int spawnChance = 0;    // weight in percent; the draw walks the list from the first card
  int unitPoin = 0;       // cost against the card's segmentPoin
  int unitLimitPool = 0;  // most alive at once with this unit's name; 0: no limit

  static void Describe(engine::Fields<UnitCard>& f);
};

class SpawnerCard : public engine::DataAsset {
 public:
  int maxSpawnPool = 0;          // wave units alive at once
  float spawnInterval = 1.0f;    // seconds between spawn attempts
  bool unlimitedSpawn = false;   // refill the queue when it runs dry
  int segmentPoin = 0;           // point budget of one queue fill
  std::vector<UnitCard> unitSpawnedCard;

  static void Describe(engine::Fields<SpawnerCard>& f);
  // The draw repeats until a roll lands on a card, so weights that are all zero (or a
  // card that costs nothing) would never end a queue fill.
  void Validate(engine::LoadContext& ctx) override;
};

}  // namespace game
