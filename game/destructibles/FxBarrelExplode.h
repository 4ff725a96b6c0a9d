#pragma once
// A burst barrel's staves: the first three jump up and apart at once, then all fade.
#include "game/destructibles/FxPartsExplode.h"

namespace game {

class FxBarrelExplode : public FxPartsExplode {
 public:
  template <class C>
  static void Describe(engine::Fields<C>& f) { FxPartsExplode::Describe(f); }

  void OnEnable() override;
};

}  // namespace game
