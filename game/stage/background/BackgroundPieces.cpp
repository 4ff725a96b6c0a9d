#include "game/stage/background/BackgroundPieces.h"

#include "engine/core/Transform.h"

namespace game {

engine::GameObject* BackgroundPieces::Lay(const engine::Template* piece, engine::Vec2 offset) {
  if (!piece) return nullptr;
  // Made where it will stand: pieces that draw their own looks when they wake are
  // salted by their place.
  engine::GameObject* g = engine::Instantiate(piece, scene(), transform().TransformPoint(offset), &transform());
  if (!g) return nullptr;
  g->transform().SetLocalPosition(offset);
  g->transform().SetLocalRotation(0.0f);
  laidOffsets.push_back(offset);
  return g;
}

}  // namespace game
