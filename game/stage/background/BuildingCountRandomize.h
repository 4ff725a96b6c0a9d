#pragma once
// The far row of buildings: one building template laid again and again at random
// spacing and depth, each drawn in front of or behind its neighbours at random.
#include "engine/assets/Fields.h"
#include "game/stage/background/BackgroundPieces.h"

namespace game {

class BuildingCountRandomize : public BackgroundPieces {
 public:
  const engine::Template* buildingGenerator = nullptr;  // carries a SortingGroup
  int buildingCount = 10;
  engine::Vec2 pos;
  engine::Vec2 xStepRange{10.0f, 24.0f};
  engine::Vec2 yRange{-11.0f, -20.0f};
  engine::Vec2 sortingOrders{2.0f, 3.0f};  // a building's group order: one of the two

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("buildingGenerator", &BuildingCountRandomize::buildingGenerator)
        .Field("buildingCount", &BuildingCountRandomize::buildingCount).Range(0, 2000)
        .Field("xStepRange", &BuildingCountRandomize::xStepRange).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("yRange", &BuildingCountRandomize::yRange).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("sortingOrders", &BuildingCountRandomize::sortingOrders).Range(-32768, 32767);
  }

  void Start() override;
};

}  // namespace game
