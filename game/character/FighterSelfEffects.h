#pragma once
// The calls the animation bridge makes on a fighter's own effect objects (stun stars,
// buff glows). CharacterFxSelf implements it; a fighter without one shows nothing.
#include "game/units/UnitHooks.h"

namespace game {

class FighterSelfEffects {
 public:
  virtual ~FighterSelfEffects() = default;
  virtual void StunActivate(bool isElectricity) = 0;
  virtual void StunDeActivate() = 0;
  virtual void BuffReduceDamageActive(bool isActive) = 0;
  virtual void BuffDamageIncrease(bool isActive) = 0;
};

}  // namespace game
