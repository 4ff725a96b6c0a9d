#pragma once
// Loose pieces that scatter when they appear, take one more push, and after a second
// fade out over `timeToFade` seconds before switching off.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ItemDestroyPhysicsFx : public engine::Component {
 public:
  float timeToFade = 1.0f;  // seconds
  float currentTimeToFade = 0.0f;
  std::vector<engine::Ref<engine::Rigidbody2D>> rbs;
  bool isExplode = false;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteR;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("timeToFade", &ItemDestroyPhysicsFx::timeToFade).Range(0, engine::Limits::kDuration)
        .Field("rbs", &ItemDestroyPhysicsFx::rbs);
  }

  void Awake() override;
  void Explode(engine::Vec2 force);

 private:
  engine::Routine FadeOut();
};

}  // namespace game
