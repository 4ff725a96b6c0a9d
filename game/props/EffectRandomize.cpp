/*
 * On each enable, sets a random uniform scale or a random rotation as an absolute value, so
 * nothing builds up when a pooled instance is reused.
 */
#include "game/props/EffectRandomize.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"

namespace game {

void EffectRandomize::OnEnable() {
  switch (randomType) {
    case FxRandomize::scale: {
      float s = engine::Random::Range(kMinScale, kMaxScale);
      transform().SetLocalScale({s, s});
      break;
    }
    case FxRandomize::rotate:
      transform().SetLocalRotation(static_cast<float>(engine::Random::Range(0, 360)));
      break;
  }
}

SIDEBRAWL_COMPONENT(EffectRandomize);

}  // namespace game
