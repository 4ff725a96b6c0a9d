#include "game/dev/TrainingHealthBar.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/ComponentRegistry.h"
#include "game/units/Facing.h"
#include "game/units/UnitBase.h"

namespace game {

void TrainingHealthBar::Start() {
  const engine::Transform* parent = transform().parent();
  if (parent) unit_ = parent->gameObject().GetComponent<UnitBase>();
  UnitBase* u = unit_.Get();
  if (!u) return;
  if (engine::Transform* f = fill.Get())
    if (auto* sr = f->gameObject().GetComponent<engine::SpriteRenderer>())
      sr->color = u->unitFaction == Faction::player ? playerColor : enemyColor;
  if (engine::TextLabel* t = label.Get()) t->gameObject().SetActive(showValue);
}

void TrainingHealthBar::LateUpdate() {
  UnitBase* u = unit_.Get();
  if (!u) return;
  // The bar stays upright and unmirrored whichever way the fighter faces.
  float facing = transform().parent() ? FacingOf(*transform().parent()) : 1.0f;
  transform().SetLocalScale({facing, 1.0f});
  if (engine::Transform* f = fill.Get()) {
    float share = u->maxHealth > 0.0f ? std::clamp(u->currentHealth / u->maxHealth, 0.0f, 1.0f) : 0.0f;
    f->SetLocalScale({std::max(share * width, 0.001f), 1.0f});
    f->SetLocalPosition({-width * 0.5f + share * width * 0.5f, 0.0f});
  }
  if (engine::TextLabel* t = label.Get(); t && showValue) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", std::max(0.0f, u->currentHealth));
    t->text = buf;
  }
}

SIDEBRAWL_COMPONENT(TrainingHealthBar);

}  // namespace game
