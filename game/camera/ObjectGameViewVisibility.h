#pragma once
// Whether a unit is on screen: true while any of its drawn parts overlaps the main
// camera's view. The off-screen arrows and markers ask it; the unit core points at it.
//
// Hook-up: on the unit's root; OutScreenIndicator adds one to a target that has none.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class ObjectGameViewVisibility : public engine::Component {
 public:
  bool isVisible = false;

  static void Describe(engine::Fields<ObjectGameViewVisibility>&) {}

  void Awake() override;
  void LateUpdate() override;
  // The test itself, for a caller that needs it before this frame's late update.
  bool Check() const;
};

}  // namespace game
