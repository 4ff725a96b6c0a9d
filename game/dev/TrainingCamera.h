#pragma once
// A plain follow camera for the training street (the battle's camera has shake and
// limits of its own): it eases toward the player's fighter, whichever one stands now,
// and drags the scene's parallax layers behind it.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class DevFighterSpawner;
class ParallaxLayer;

class TrainingCamera : public engine::Component {
 public:
  float leftEdge = -13.0f, rightEdge = 14.0f;  // the street's ends, world units
  float lowestY = 2.6f;      // keeps the street's kerb in view on the ground
  float riseFrom = 1.6f;     // feet higher than this start lifting the camera
  float riseShare = 0.45f;   // of each metre climbed above that
  float lookAhead = 1.8f;    // world units shown extra in the facing direction
  float followRate = 6.0f;   // 1/s: how fast the camera closes the gap

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("leftEdge", &TrainingCamera::leftEdge)
        .Field("rightEdge", &TrainingCamera::rightEdge)
        .Field("lowestY", &TrainingCamera::lowestY)
        .Field("riseFrom", &TrainingCamera::riseFrom)
        .Field("riseShare", &TrainingCamera::riseShare)
        .Field("lookAhead", &TrainingCamera::lookAhead)
        .Field("followRate", &TrainingCamera::followRate);
  }

  void Start() override;
  void LateUpdate() override;
  // Jumps straight to where the camera wants to be.
  void Snap();

 private:
  engine::Vec2 Wanted() const;
  void Drag(engine::Vec2 camera);
  engine::Ref<DevFighterSpawner> player_;
  std::vector<engine::Ref<ParallaxLayer>> layers_;
};

}  // namespace game
