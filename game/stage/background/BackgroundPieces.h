#pragma once
// What every part of the generated city shares: it lays pieces of scenery as its own
// children, at offsets in its own space (so a layer scaled down for depth lays a smaller
// city), and remembers the offsets it chose, which the run report sums up to tell one
// city from another.
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class BackgroundPieces : public engine::Component {
 public:
  std::vector<engine::Vec2> laidOffsets;  // in laying order

 protected:
  // The piece as a child at `offset` (local units), not rotated; nullptr for no template.
  engine::GameObject* Lay(const engine::Template* piece, engine::Vec2 offset);
};

}  // namespace game
