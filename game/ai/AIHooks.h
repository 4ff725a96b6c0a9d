#pragma once
// Calls the AI makes on components that other parts of the game provide: the skills
// that remember the brain's target layers while they hide the fighter, and the
// fighter's cloak. Each of those components implements the interface here; a fighter
// without one simply skips the call.
#include "engine/core/Layers.h"
#include "game/character/CloakControl.h"

namespace engine {
class GameObject;
}

namespace game {

// Skills that blank the brain's target layers while the fighter retreats (sniper,
// scout) keep the mask they replaced here.
class TargetLayerMemory {
 public:
  virtual ~TargetLayerMemory() = default;
  virtual engine::LayerMask SavedTargetLayer() const = 0;
};

// A brain driven for a whole stage on its own (the autoplayed player) may be told that
// one foe matters more than whatever happens to be near: the brain goes for that foe
// and keeps to it while it lives.
class TargetPreference {
 public:
  virtual ~TargetPreference() = default;
  // The foe to go for now, or nullptr to choose as usual.
  virtual engine::GameObject* PreferredTarget() = 0;
  // Where it walks on its own now (-1 or 1), or 0 while the brain steers itself.
  virtual int WalkDirection() const { return 0; }
};

}  // namespace game
