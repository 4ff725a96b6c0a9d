#pragma once
// A broken wall's pieces: they wait for the killing blow's push, then fly with it
// (upward by a random one to three times) and fade.
#include "game/destructibles/FxPartsExplode.h"

namespace game {

class FxWallExplode : public FxPartsExplode {
 public:
  template <class C>
  static void Describe(engine::Fields<C>& f) { FxPartsExplode::Describe(f); }

  void SetExplodePhysics(engine::Vec2 force);
};

}  // namespace game
