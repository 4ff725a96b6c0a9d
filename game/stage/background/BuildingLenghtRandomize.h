#pragma once
// A building of random height, stacked from its pieces when it is made: the ground
// floor, middle floors, and the roof. Pieces stand on the building's up axis at
// 0, 0.96, then 1.96 apart, the roof 0.96 above the last middle floor (pieces are drawn
// from their bottom edge up, so the roof's cornice caps the last floor).
#include <vector>

#include "engine/assets/Fields.h"
#include "game/stage/background/BackgroundPieces.h"

namespace game {

class BuildingLenghtRandomize : public BackgroundPieces {
 public:
  std::vector<const engine::Template*> buildingOrder;  // bottom, middle, top
  int lenghtRandom = 0;                                // pieces drawn
  engine::Vec2 lengthRange{4.0f, 8.0f};                // whole numbers, both ends included

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("buildingOrder", &BuildingLenghtRandomize::buildingOrder)
        .Field("lengthRange", &BuildingLenghtRandomize::lengthRange).Range(1, 200);
  }

  // The offsets of a building of `pieces` pieces, bottom first.
  static std::vector<float> PieceOffsets(int pieces);

  void Awake() override;
};

}  // namespace game
