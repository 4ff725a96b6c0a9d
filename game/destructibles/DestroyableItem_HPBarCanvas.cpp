#include "game/destructibles/DestroyableItem_HPBarCanvas.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "game/units/UnitBase.h"

namespace game {

void DestroyableItem_HPBarCanvas::Start() {
  RockItem_OnHitUpdateHP(1.0f);
  if (UnitBase* unit = GetComponentInParent<UnitBase>()) {
    auto update = [this, unit](const Hit*, engine::GameObject*) {
      RockItem_OnHitUpdateHP(unit->maxHealth > 0.0f ? unit->currentHealth / unit->maxHealth : 0.0f);
    };
    Listen(unit->OnTakeHit, update);
    Listen(unit->OnRecieveHp, update);
  }
}

void DestroyableItem_HPBarCanvas::RockItem_OnHitUpdateHP(float percentHP) {
  fill_ = percentHP > 0.0f ? engine::mathf::Clamp01(percentHP) : 0.0f;
  if (engine::Transform* t = hpBarSlide.Get()) {
    const engine::Vec2 s = t->localScale();
    t->SetLocalScale({fill_, s.y});
  }
  if (percentHP <= 0.0f)
    if (engine::GameObject* c = canvas.Get()) c->SetActive(false);
}

SIDEBRAWL_COMPONENT(DestroyableItem_HPBarCanvas);

}  // namespace game
