#pragma once
// The idle action of an autoplayed player's brain on a stage: with no target in sight it
// walks to the section's escape point where it has one, else toward the nearest foe (or
// foe structure) left in the section, then, once the section is cleared, on through the
// open door, so a whole stage plays unattended.
// A wall it clings to on the way, or anything that holds it up, it jumps over. It is the
// chase action too: on the way to an exit it keeps walking there instead of chasing.
// In a section won by defeating named units whose doors never run dry, it goes for those
// units (the brain's target preference), and the section's foes come to the fight: the
// stream at the doors would hold it for good.
#include <limits>

#include "engine/assets/Fields.h"
#include "game/ai/AIHooks.h"
#include "game/ai/AI_State.h"

namespace game {

class AI_State_StageWalk : public AI_State, public TargetPreference {
 public:
  // Closer than this (world units) to the escape point it stands still on it.
  static constexpr float kArrived = 0.4f;
  // Held against something this long (seconds) without getting on, it jumps.
  static constexpr float kStuckTime = 0.5f;
  static constexpr float kStuckDistance = 0.05f;  // world units that count as no progress
  static constexpr float kSteerTime = 0.8f;  // seconds a jump out of a snag is steered on
  // Foes closer than this (world units, each axis) are fought before the named units.
  static constexpr float kFightReach = 2.5f;
  // Held that long (seconds) by foes without getting closer to the named units, it goes
  // for them alone for kPushTime seconds.
  static constexpr float kHeldByFoes = 8.0f;
  static constexpr float kPushTime = 4.0f;

  void Action() override;
  // -1, 0 or 1: where the walk goes now.
  int Direction() const;
  // The section is won by reaching its escape point, and it is up.
  static bool Escaping();
  // The nearest named unit still to defeat while the section's waves are endless, else none.
  engine::GameObject* PreferredTarget() override;
  // Direction() while this state drives the walk (idle, or on the way to an exit).
  int WalkDirection() const override;

  static void Describe(engine::Fields<AI_State_StageWalk>&) {}

 private:
  float lastX_ = 0.0f;
  float stuckFor_ = 0.0f;
  float steerFor_ = 0.0f;
  float closestToNamed_ = std::numeric_limits<float>::max();  // x distance, world units
  float heldFor_ = 0.0f;
  float pushFor_ = 0.0f;
};

}  // namespace game
