#pragma once
// A replacement for one of the brain's state actions (idle, chase or combat), for unit
// kinds that move their own way. The brain calls Action() once per physics step while
// it is in the state the override is assigned to.
#include "engine/core/Component.h"

namespace game {

class AI_State : public engine::Component {
 public:
  virtual void Action() = 0;
};

}  // namespace game
