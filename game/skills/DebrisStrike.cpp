#include "game/skills/DebrisStrike.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void DebrisStrike::Describe(engine::Fields<DebrisStrike>& f) {
  ThunderStrike::Describe(f);
  f.Field("debrisSprite", &DebrisStrike::debrisSprite).Field("debrisSpritesChoice", &DebrisStrike::debrisSpritesChoice);
}

void DebrisStrike::OnEnable() {
  engine::SpriteRenderer* sr = debrisSprite.Get();
  if (!sr || debrisSpritesChoice.empty()) return;
  sr->sprite = debrisSpritesChoice[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(debrisSpritesChoice.size())))];
}

SIDEBRAWL_COMPONENT(DebrisStrike);

}  // namespace game
