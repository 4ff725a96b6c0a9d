#pragma once
// What skills need of a fighter's world health bar (the bar over its head): a fill to
// set. The bar component implements it; a fighter without one shows nothing.
#include "engine/core/Component.h"
#include "game/units/UnitHooks.h"

namespace game {

class HealthBarView {
 public:
  virtual ~HealthBarView() = default;
  virtual void SetFillAmount(float fill) = 0;
};

// fill = current / maximum; at 0 or below the bar's parent object is hidden.
void RefreshHealthBar(const HookRef<HealthBarView>& bar, float currentHealth, float maxHealth);

}  // namespace game
