#pragma once
// The idle action of an autoplayed player's brain on a stage: with no target in sight it
// walks toward the nearest foe left in the section, then to the escape point, then, once
// the section is cleared, on through the open door, so a whole stage plays unattended.
#include "engine/assets/Fields.h"
#include "game/ai/AI_State.h"

namespace game {

class AI_State_StageWalk : public AI_State {
 public:
  // Closer than this (world units) to the escape point it stands still on it.
  static constexpr float kArrived = 0.4f;

  void Action() override;
  // -1, 0 or 1: where the walk goes now.
  int Direction() const;

  static void Describe(engine::Fields<AI_State_StageWalk>&) {}
};

}  // namespace game
