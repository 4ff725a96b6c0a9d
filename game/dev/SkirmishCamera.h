#pragma once
// Follows the player's fighter; once it has fallen, the middle of whoever still stands.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class DevFighterSpawner;

class SkirmishCamera : public engine::Component {
 public:
  float leftEdge = -26.0f, rightEdge = 26.0f;  // the street's ends, world units
  float lift = 2.2f;         // world units the view's centre stands above the fighter
  float followRate = 5.0f;   // 1/s

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("leftEdge", &SkirmishCamera::leftEdge)
        .Field("rightEdge", &SkirmishCamera::rightEdge)
        .Field("lift", &SkirmishCamera::lift)
        .Field("followRate", &SkirmishCamera::followRate);
  }

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vec2 Wanted() const;
  engine::Ref<DevFighterSpawner> player_;
};

}  // namespace game
