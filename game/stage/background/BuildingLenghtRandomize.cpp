#include "game/stage/background/BuildingLenghtRandomize.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "game/stage/background/BackgroundRandom.h"

namespace game {

std::vector<float> BuildingLenghtRandomize::PieceOffsets(int pieces) {
  std::vector<float> out;
  float x = 0.0f;
  for (int i = 0; i < pieces; ++i) {
    if (i == 1 || (i > 1 && i == pieces - 1)) x += 0.96f;
    else if (i > 1) x += 1.96f;
    out.push_back(x);
  }
  return out;
}

void BuildingLenghtRandomize::Awake() {
  if (buildingOrder.size() < 3) return;
  BackgroundRandom rng = BackgroundRandom::For(*this);
  lenghtRandom = rng.RangeInt(static_cast<int>(std::lround(lengthRange.x)), static_cast<int>(std::lround(lengthRange.y)));
  const std::vector<float> offsets = PieceOffsets(lenghtRandom);
  for (int i = 0; i < lenghtRandom; ++i) {
    const engine::Template* piece = i == 0 ? buildingOrder[0] : (i == lenghtRandom - 1 ? buildingOrder[2] : buildingOrder[1]);
    Lay(piece, {0.0f, offsets[static_cast<size_t>(i)]});
  }
}

SIDEBRAWL_COMPONENT(BuildingLenghtRandomize);

}  // namespace game
