#include "game/stage/background/RandomizeFlip.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/background/BackgroundRandom.h"

namespace game {

void RandomizeFlip::Start() {
  if (!spriteToFlip) spriteToFlip = GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* sr = spriteToFlip.Get();
  if (!sr || !flipX) return;
  if (BackgroundRandom::For(*this).value() > 0.5f) sr->flipX = !sr->flipX;
}

SIDEBRAWL_COMPONENT(RandomizeFlip);

}  // namespace game
