#pragma once
// A backdrop that stays put on the screen (the sky): it stands where the camera looks.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class BG_Still : public engine::Component {
 public:
  engine::Ref<engine::Transform> cam;  // the battle rig, else the main camera; taken at creation

  static void Describe(engine::Fields<BG_Still>&) {}

  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
