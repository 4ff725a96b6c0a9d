#pragma once
// The idle action of an autoplayed player's brain on a stage: with no target in sight it
// walks to the section's escape point where it has one, else toward the nearest foe (or
// foe structure) left in the section, then, once the section is cleared, on through the
// open door, so a whole stage plays unattended.
// A wall it clings to on the way, or anything that holds it up, it jumps over. It is the
// chase action too: on the way to an exit it keeps walking there instead of chasing.
#include "engine/assets/Fields.h"
#include "game/ai/AI_State.h"

namespace game {

class AI_State_StageWalk : public AI_State {
 public:
  // Closer than this (world units) to the escape point it stands still on it.
  static constexpr float kArrived = 0.4f;
  // Held against something this long (seconds) without getting on, it jumps.
  static constexpr float kStuckTime = 0.5f;
  static constexpr float kStuckDistance = 0.05f;  // world units that count as no progress
  static constexpr float kSteerTime = 0.8f;  // seconds a jump out of a snag is steered on

  void Action() override;
  // -1, 0 or 1: where the walk goes now.
  int Direction() const;
  // The section is won by reaching its escape point, and it is up.
  static bool Escaping();

  static void Describe(engine::Fields<AI_State_StageWalk>&) {}

 private:
  float lastX_ = 0.0f;
  float stuckFor_ = 0.0f;
  float steerFor_ = 0.0f;
};

}  // namespace game
