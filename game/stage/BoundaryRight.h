#pragma once
// The right piece of every section but the last: the exit door, the wall above it that
// keeps the player from climbing over, and the trigger that starts the walk on.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class BoundaryRight : public engine::Component {
 public:
  static constexpr float kColliderOffDelay = 0.5f;  // seconds from the opening to a free way
  static constexpr float kShutterRise = 4.5f;       // world units the door's panel slides up

  engine::Ref<engine::GameObject> door;  // blocks the way; its first child is the panel
  engine::Ref<engine::GameObject> climbaleWall;
  engine::Ref<engine::GameObject> nextStageTrigger;

  // Plays the opening, lifts the wall above it, and frees the way 0.5 s later.
  void OpenTheDoor();
  bool isOpen() const { return opening_; }

  void Update() override;

  static void Describe(engine::Fields<BoundaryRight>& f);

 private:
  bool opening_ = false;
  float openedFor_ = 0.0f;  // seconds
};

}  // namespace game
