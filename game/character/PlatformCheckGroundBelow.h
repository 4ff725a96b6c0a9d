#pragma once
// On a one-way platform: makes it a solid floor when nothing lies below it, so nobody
// can drop through it into the void.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {
class Collider2D;
class PlatformEffector2D;
}  // namespace engine

namespace game {

class PlatformCheckGroundBelow : public engine::Component {
 public:
  // The probe starts this far below the platform and reaches this far down, world units.
  static constexpr float kProbeStart = 3.0f;
  static constexpr float kProbeLength = 33.0f;

  engine::Ref<engine::Collider2D> col;
  engine::Ref<engine::PlatformEffector2D> platform;
  bool isNotFallOverPlatform = false;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("isNotFallOverPlatform", &PlatformCheckGroundBelow::isNotFallOverPlatform);
  }

  void Awake() override;
  void Start() override;

 private:
  void MakeSolid();
};

}  // namespace game
