#pragma once
// An idle action for battles nobody directs: a fighter that sees no foe walks toward
// the nearest living one on the street, wherever it is, until the brain's own sight
// picks it up and the hunt begins. Without it two fighters out of each other's sight
// would wait for ever and the battle would never end.
//
// Hook-up: on the fighter's root next to AI_Basic, assigned as its `idleStateOverride`
// (SeekFoesWhenIdle does both for every fighter of a scene).
#include "engine/assets/Fields.h"
#include "engine/core/Object.h"
#include "game/ai/AI_State.h"

namespace engine {
class GameObject;
}

namespace game {

class AI_Basic;

class AI_State_SeekFoe : public AI_State {
 public:
  engine::Ref<AI_Basic> ai;  // taken from the same object at creation

  static void Describe(engine::Fields<AI_State_SeekFoe>&) {}

  void Awake() override;
  void Action() override;

  // The nearest living fighter of the other side known to the unit registry.
  engine::GameObject* NearestFoe() const;
};

}  // namespace game
