#pragma once
// A storm strike of falling debris: a thunder strike whose picture is a random piece of
// rubble each time it is taken from the pool.
#include <vector>

#include "engine/render/Sprite.h"
#include "game/skills/ThunderStrike.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class DebrisStrike : public ThunderStrike {
 public:
  engine::Ref<engine::SpriteRenderer> debrisSprite;
  std::vector<engine::Sprite> debrisSpritesChoice;

  static void Describe(engine::Fields<DebrisStrike>& f);
  void OnEnable() override;
};

}  // namespace game
