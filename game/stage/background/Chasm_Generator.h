#pragma once
// The strip under the street, seen through its holes: one piece repeated every
// `step` units, the first one step in.
#include "engine/assets/Fields.h"
#include "game/stage/background/BackgroundPieces.h"

namespace game {

class Chasm_Generator : public BackgroundPieces {
 public:
  const engine::Template* chasm = nullptr;
  int chasmAmount = 10;
  engine::Vec2 pos;
  float step = 32.81f;  // local units

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("chasm", &Chasm_Generator::chasm).Required()
        .Field("chasmAmount", &Chasm_Generator::chasmAmount).Range(0, 2000)
        .Field("step", &Chasm_Generator::step).Range(-engine::Limits::kDistance, engine::Limits::kDistance);
  }

  void Start() override;
};

}  // namespace game
