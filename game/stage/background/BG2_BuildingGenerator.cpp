#include "game/stage/background/BG2_BuildingGenerator.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "game/stage/background/BackgroundRandom.h"

namespace game {

void BG2_BuildingGenerator::Start() {
  std::vector<const engine::Template*> variants;
  for (const engine::Template* t : buildingVariation)
    if (t) variants.push_back(t);
  if (variants.empty()) return;
  BackgroundRandom rng = BackgroundRandom::For(*this);
  for (int i = 0; i < buildingCount; ++i) {
    pos.x += static_cast<float>(rng.RangeInt(static_cast<int>(std::lround(xStepRange.x)), static_cast<int>(std::lround(xStepRange.y))));
    pos.y = static_cast<float>(rng.RangeInt(static_cast<int>(std::lround(yRange.x)), static_cast<int>(std::lround(yRange.y))));
    Lay(variants[static_cast<size_t>(rng.Index(variants.size()))], pos);
  }
}

SIDEBRAWL_COMPONENT(BG2_BuildingGenerator);

}  // namespace game
