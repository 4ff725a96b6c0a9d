#pragma once
// The battle camera until the full follow camera exists: eases toward the player's
// fighter and stays inside the current section's limits, which the section placement
// sets (camera centre, world units).
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class StageCamera : public engine::Component {
 public:
  static inline StageCamera* instance = nullptr;

  engine::Ref<engine::GameObject> target;  // the player's fighter when empty
  float minXLimit = -1000.0f, maxXLimit = 1000.0f;
  float minYLimit = -1000.0f, maxYLimit = 1000.0f;
  float lift = 1.6f;         // world units the view sits above the fighter's feet
  float lookAhead = 1.8f;    // world units shown extra in the facing direction
  float followRate = 5.0f;   // 1/s

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;
  // Jumps to where it wants to be (scene start, tests).
  void Snap();

  static void Describe(engine::Fields<StageCamera>& f);

 private:
  engine::Vec2 Wanted() const;
};

}  // namespace game
