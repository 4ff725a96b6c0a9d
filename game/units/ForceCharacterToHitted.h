#pragma once
// Development aid: hits a chosen unit with an authored hit on the H key, to try hit
// reactions without an opponent.
#include "engine/core/Component.h"
#include "game/units/Hit.h"

namespace game {

class UnitBase;

class ForceCharacterToHitted : public engine::Component {
 public:
  engine::Ref<UnitBase> player;
  Hit hit;

  void Update() override;
  void Fire();

  static void Describe(engine::Fields<ForceCharacterToHitted>& f);
};

}  // namespace game
