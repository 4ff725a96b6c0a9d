#include "game/stage/background/BackgroundLayout.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "game/stage/background/BackgroundPieces.h"

namespace game {

BackgroundLayout MeasureBackground(const engine::Scene& scene) {
  BackgroundLayout out;
  uint32_t h = 2166136261u;
  auto mix = [&h](int32_t v) {
    for (int i = 0; i < 4; ++i) h = (h ^ static_cast<uint32_t>((v >> (8 * i)) & 0xff)) * 16777619u;
  };
  for (const BackgroundPieces* g : scene.FindObjectsOfType<BackgroundPieces>(true)) {
    for (engine::Vec2 p : g->laidOffsets) {
      mix(static_cast<int32_t>(std::lround(p.x * 100.0f)));
      mix(static_cast<int32_t>(std::lround(p.y * 100.0f)));
    }
    out.count += static_cast<int>(g->laidOffsets.size());
  }
  out.checksum = h;
  return out;
}

}  // namespace game
