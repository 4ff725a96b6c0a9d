#include "game/stage/background/BuildingCountRandomize.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/render/WorldRenderer.h"
#include "game/stage/background/BackgroundRandom.h"

namespace game {
namespace {
int Whole(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

void BuildingCountRandomize::Start() {
  if (!buildingGenerator) return;
  BackgroundRandom rng = BackgroundRandom::For(*this);
  for (int i = 0; i < buildingCount; ++i) {
    pos.x += static_cast<float>(rng.RangeInt(Whole(xStepRange.x), Whole(xStepRange.y)));
    pos.y = static_cast<float>(rng.RangeInt(Whole(yRange.x), Whole(yRange.y)));
    engine::GameObject* g = Lay(buildingGenerator, pos);
    if (!g) continue;
    const int order = rng.value() < 0.5f ? Whole(sortingOrders.x) : Whole(sortingOrders.y);
    if (auto* group = g->GetComponent<engine::SortingGroup>()) group->sortingOrder = order;
  }
}

SIDEBRAWL_COMPONENT(BuildingCountRandomize);

}  // namespace game
