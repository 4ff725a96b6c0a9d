#include "game/stage/background/WindowRandomize.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/background/BackgroundRandom.h"

namespace game {

void WindowRandomize::Awake() {
  windows.clear();
  for (engine::SpriteRenderer* sr : GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (&sr->gameObject() != &gameObject()) windows.emplace_back(sr);
}

void WindowRandomize::Start() {
  BackgroundRandom rng = BackgroundRandom::For(*this);
  lit_ = 0;
  for (auto& ref : windows) {
    engine::SpriteRenderer* sr = ref.Get();
    if (!sr) continue;
    const bool on = rng.value() <= litChance;
    sr->gameObject().SetActive(on);
    lit_ += on ? 1 : 0;
  }
}

SIDEBRAWL_COMPONENT(WindowRandomize);

}  // namespace game
