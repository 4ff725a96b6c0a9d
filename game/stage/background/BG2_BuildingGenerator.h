#pragma once
// A row of buildings at random spacing and depth: each step moves a whole number of
// units along the row (`xStepRange`) and sinks the building a whole number of units
// (`yRange`, both ends included, either order).
#include <vector>

#include "engine/assets/Fields.h"
#include "game/stage/background/BackgroundPieces.h"

namespace game {

class BG2_BuildingGenerator : public BackgroundPieces {
 public:
  std::vector<const engine::Template*> buildingVariation;
  int buildingCount = 10;
  engine::Vec2 pos;
  engine::Vec2 xStepRange{5.0f, 9.0f};
  engine::Vec2 yRange{-9.0f, -13.0f};

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("buildingVariation", &BG2_BuildingGenerator::buildingVariation)
        .Field("buildingCount", &BG2_BuildingGenerator::buildingCount).Range(0, 2000)
        .Field("xStepRange", &BG2_BuildingGenerator::xStepRange).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("yRange", &BG2_BuildingGenerator::yRange).Range(-engine::Limits::kDistance, engine::Limits::kDistance);
  }

  void Start() override;
};

}  // namespace game
