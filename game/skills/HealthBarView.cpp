/*
 * Turns health into a bar fill, such as 50 of 200 into 0.25, without clamping it. A maximum of 0
 * counts as empty, which also hides the bar's parent.
 */
#include "game/skills/HealthBarView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void RefreshHealthBar(const HookRef<HealthBarView>& bar, float currentHealth, float maxHealth) {
  HealthBarView* view = bar.Get();
  if (!view) return;
  float fill = maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f;
  view->SetFillAmount(fill);
  if (fill <= 0.0f)
    if (engine::Transform* parent = bar.component()->transform().parent()) parent->gameObject().SetActive(false);
}

}  // namespace game
