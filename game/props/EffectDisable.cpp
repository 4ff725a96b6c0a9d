#include "game/props/EffectDisable.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void EffectDisable::OnEnable() {
  Invoke("Disable", disableTimer, [this] { gameObject().SetActive(false); });
}

// Switched off early by its owner: the old timer must not cut the next use short.
void EffectDisable::OnDisable() { CancelInvoke("Disable"); }

SIDEBRAWL_COMPONENT(EffectDisable);

}  // namespace game
