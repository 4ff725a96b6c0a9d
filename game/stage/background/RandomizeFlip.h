#pragma once
// Mirrors a background picture at random, so repeated pieces do not read as copies.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class RandomizeFlip : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteToFlip;  // the one on this object when left empty
  bool flipX = true;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("spriteToFlip", &RandomizeFlip::spriteToFlip).Field("flipX", &RandomizeFlip::flipX);
  }

  void Start() override;
};

}  // namespace game
