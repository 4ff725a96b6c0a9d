#pragma once
// Spins its object about z at a steady rate (a shuriken in flight, a charging rune).
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class AutoRotateObject : public engine::Component {
 public:
  bool isCounterClockwise = false;
  float rotateSpeed = 360.0f;  // degrees per second

  static void Describe(engine::Fields<AutoRotateObject>& f);
  void Update() override;
};

}  // namespace game
