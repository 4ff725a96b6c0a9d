#pragma once
// The pieces of a broken prop flying apart and fading: each use of the pooled effect is
// a fresh instance (it destroys itself once faded), its parts start where they were
// authored, and their sprites fade to nothing over `explodeFadeTime` of game time.
// The wall's and the barrel's breaking effects differ only in how the pieces are pushed.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class FxPartsExplode : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Rigidbody2D>> bodyParts;  // each with a SpriteRenderer
  std::vector<engine::Vec2> defaultPos;                     // the parts' first local positions
  bool isExplode = false;    // fading
  float explodeFadeTime = 2.0f;
  float timeElapsed = 0.0f;
  float alpha = 1.0f;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("bodyParts", &FxPartsExplode::bodyParts);
  }

  void OnEnable() override;
  void Update() override;

 protected:
  void StartFading() { isExplode = true; }
};

}  // namespace game
