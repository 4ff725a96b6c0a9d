#include "game/stage/ChunkData.h"

#include "engine/assets/ReadValue.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"

namespace game {

void ChunkData::Describe(engine::Fields<ChunkData>& f) {
  f.Field("startPoint", &ChunkData::startPoint).Required()
      .Field("endPoint", &ChunkData::endPoint).Required()
      .Field("highestY", &ChunkData::highestY).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("lowestY", &ChunkData::lowestY).Range(-engine::Limits::kDistance, engine::Limits::kDistance);
}

// The marker is read at each call, so the answer follows a marker that has moved since.
engine::Vec2 ChunkData::StartWorld() const {
  if (engine::Transform* t = startPoint.Get()) return t->position();
  return transform().position();
}

engine::Vec2 ChunkData::EndWorld() const {
  if (engine::Transform* t = endPoint.Get()) return t->position();
  return transform().position();
}

SIDEBRAWL_COMPONENT(ChunkData);

}  // namespace game
