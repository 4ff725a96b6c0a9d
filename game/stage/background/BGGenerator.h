#pragma once
// A strip of background pieces laid when the scene starts: scattered with random gaps
// and heights, side by side so they touch, or (the chasm) one piece repeated at a fixed
// step. Missing entries of `bgVariant` are skipped; an empty list lays nothing.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Object.h"
#include "game/stage/background/BackgroundPieces.h"

namespace game {

class BGGenerator : public BackgroundPieces {
 public:
  std::vector<const engine::Template*> bgVariant;  // each with a SpriteRenderer
  int amount = 10;
  engine::Vec2 randomizeXRange{2.0f, 4.0f};  // step between pieces in gap mode, either order
  engine::Vec2 randomizeYRange{0.0f, 0.0f};  // height of a piece in gap mode, either order
  bool isNoGap = false;
  bool isChasm = false;
  float posXLenght = 10.0f;  // the chasm's fixed step
  std::vector<engine::Ref<engine::GameObject>> bgInstantiated;
  engine::Vec2 pos;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("bgVariant", &BGGenerator::bgVariant)
        .Field("amount", &BGGenerator::amount).Range(0, 2000)
        .Field("randomizeXRange", &BGGenerator::randomizeXRange).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("randomizeYRange", &BGGenerator::randomizeYRange).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("isNoGap", &BGGenerator::isNoGap)
        .Field("isChasm", &BGGenerator::isChasm)
        .Field("posXLenght", &BGGenerator::posXLenght).Range(-engine::Limits::kDistance, engine::Limits::kDistance);
  }

  void Start() override;

  // Width in this generator's local units of a laid piece (its sprites' bounds).
  float LocalWidth(engine::GameObject& piece) const;
};

}  // namespace game
