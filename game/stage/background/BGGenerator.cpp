#include "game/stage/background/BGGenerator.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/background/BackgroundRandom.h"

namespace game {

float BGGenerator::LocalWidth(engine::GameObject& piece) const {
  auto* sr = piece.GetComponentInChildren<engine::SpriteRenderer>(true);
  if (!sr) return 0.0f;
  const float scale = std::fabs(transform().lossyScale().x);
  return scale > 0.0f ? sr->bounds().width / scale : 0.0f;
}

void BGGenerator::Start() {
  std::vector<const engine::Template*> variants;
  for (const engine::Template* t : bgVariant)
    if (t) variants.push_back(t);
  if (variants.empty()) return;
  BackgroundRandom rng = BackgroundRandom::For(*this);
  auto pick = [&] { return variants[static_cast<size_t>(rng.Index(variants.size()))]; };
  float previousWidth = 0.0f;
  for (int i = 0; i < amount; ++i) {
    const engine::Template* piece = nullptr;
    if (!isNoGap) {
      pos.x += rng.Range(randomizeXRange);
      pos.y = rng.Range(randomizeYRange);
      piece = pick();
    } else if (isChasm) {
      if (i > 0) pos.x += posXLenght;
      piece = i == 0 ? pick() : variants.front();
    } else {
      piece = pick();
    }
    engine::GameObject* g = Lay(piece, pos);
    if (!g) continue;
    if (isNoGap && !isChasm) {
      // Touching: the new piece stands half its width past half the previous one's.
      const float width = LocalWidth(*g);
      if (i > 0) {
        pos.x += previousWidth * 0.5f + width * 0.5f;
        g->transform().SetLocalPosition(pos);
        laidOffsets.back() = pos;
      }
      previousWidth = width;
    }
    bgInstantiated.emplace_back(g);
  }
}

SIDEBRAWL_COMPONENT(BGGenerator);

}  // namespace game
