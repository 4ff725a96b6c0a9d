#pragma once
// A world-space marker for an enemy out of view: while the unit is off screen the marker
// stands where the line from the unit to the player crosses the camera's frame (the
// "Camera" layer's colliders, CameraFrameColliders). On a unit of the player's side the
// component switches itself off; it never touches its unit.
//
// Hook-up: on an object under the enemy's root; `indicator` is the marker object (kept
// unparented from the unit's flip by being placed in world coordinates every frame).
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CharacterMainController;
class ObjectGameViewVisibility;

class OutFrameIndicator : public engine::Component {
 public:
  engine::Ref<CharacterMainController> mainController;  // among the parents, at creation
  engine::Ref<engine::GameObject> indicator;
  engine::Ref<engine::GameObject> player;               // from the registry when not set
  bool isVisible = false;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("indicator", &OutFrameIndicator::indicator);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool UnitVisible() const;
  engine::GameObject* RegistryPlayer() const;
  engine::Ref<ObjectGameViewVisibility> visibility_;
};

}  // namespace game
