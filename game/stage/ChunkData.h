#pragma once
// The join data of a chunk (and of the boundary pieces): where it begins and ends, and
// the highest and lowest ground the camera must show. The generator creates the next
// piece exactly at this piece's end point.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class ChunkData : public engine::Component {
 public:
  engine::Ref<engine::Transform> startPoint;
  engine::Ref<engine::Transform> endPoint;
  float highestY = 0.0f;  // world units above the piece's origin
  float lowestY = 0.0f;

  // World positions of the two points; a piece without them begins and ends at its origin.
  engine::Vec2 StartWorld() const;
  engine::Vec2 EndWorld() const;

  static void Describe(engine::Fields<ChunkData>& f);
};

}  // namespace game
