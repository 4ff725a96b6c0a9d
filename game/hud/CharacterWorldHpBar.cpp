/*
 * Fills, colours and places the bar that follows one fighter. Awake finds the unit among the
 * parents, and Start subscribes to its hit, heal and death events, which refill or hide the bar.
 * LateUpdate redoes colour, scale and position, since these depend on where the fighter stands and
 * which way it is turned by then. Without a unit the bar is set full once and then left alone.
 */
#include "game/hud/CharacterWorldHpBar.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/ui/Image.h"
#include "game/hud/ControlsArea.h"
#include "game/units/CharacterCounter.h"
#include "game/units/Facing.h"
#include "game/units/UnitBase.h"

namespace game {

void CharacterWorldHpBar::Awake() {
  unitBase = GetComponentInParent<UnitBase>();
  // Taken here because LateUpdate overwrites the local scale; read later, it would already carry
  // the parents' correction. A zero scale falls back to 0.01.
  scale_ = std::fabs(transform().localScale().y);
  if (scale_ <= 0.0f) scale_ = 0.01f;
}

void CharacterWorldHpBar::Start() {
  SetFill(1.0f);
  UnitBase* u = unitBase.Get();
  if (!u) return;
  Refresh();
  Listen(u->OnTakeHit, [this](const Hit* h, engine::GameObject* g) { UnitBase_OnTakeHit(h, g); });
  Listen(u->OnRecieveHp, [this](const Hit* h, engine::GameObject* g) { UnitBase_OnRecieveHp(h, g); });
  Listen(u->OnDie, [this](engine::GameObject* g, engine::Vec2 f) { UnitBase_OnDie(g, f); });
}

float CharacterWorldHpBar::fill() const {
  const engine::Image* img = imgFillHpBar.Get();
  return img ? img->fillAmount : 0.0f;
}

void CharacterWorldHpBar::SetFill(float percentHpLeft) {
  if (engine::Image* img = imgFillHpBar.Get()) img->fillAmount = std::clamp(percentHpLeft, 0.0f, 1.0f);
}

void CharacterWorldHpBar::Refresh() {
  const UnitBase* u = unitBase.Get();
  if (!u) return;
  // A unit with 30 of 120 health gives 0.25. A maxHealth of 0 counts as empty instead of dividing
  // by zero, and an empty bar is hidden.
  SetFill(u->maxHealth > 0.0f ? u->currentHealth / u->maxHealth : 0.0f);
  if (fill() <= 0.0f) gameObject().SetActive(false);
}

void CharacterWorldHpBar::UnitBase_OnTakeHit(const Hit*, engine::GameObject*) { Refresh(); }
void CharacterWorldHpBar::UnitBase_OnRecieveHp(const Hit*, engine::GameObject*) { Refresh(); }
void CharacterWorldHpBar::UnitBase_OnDie(engine::GameObject*, engine::Vec2) { gameObject().SetActive(false); }

engine::Color CharacterWorldHpBar::SideColor() const {
  const UnitBase* u = unitBase.Get();
  if (!u || u->unitFaction != Faction::player) return enemyColor;
  const CharacterCounter* c = CharacterCounter::instance;
  // The registry's player decides who gets playerColor; the layer is asked only while the registry
  // is absent or has no player.
  const engine::GameObject* player = c ? c->player.Get() : nullptr;
  const bool isPlayer = player ? player == &u->gameObject()
                               : u->gameObject().layer() == engine::Layers::NameToLayer("Player");
  return isPlayer ? playerColor : allyColor;
}

void CharacterWorldHpBar::LateUpdate() {
  UnitBase* u = unitBase.Get();
  if (!u) return;
  if (engine::Image* img = imgFillHpBar.Get()) img->color = SideColor();
  // Counter-flipped against the fighter's facing, so it never reads mirrored, and its
  // parents' scale undone, so every fighter's bar has the same size.
  engine::Transform& root = u->transform();
  if (engine::Transform* parent = transform().parent()) {
    const engine::Vec2 ps = parent->lossyScale();
    // x keeps the parent's sign so that the two flips cancel: with scale_ 0.01 and a parent at -2,
    // local x is -0.005 and the world scale is +0.01. A zero parent scale is skipped, as it cannot
    // be divided out.
    if (ps.x != 0.0f && ps.y != 0.0f) transform().SetLocalScale({scale_ / ps.x, scale_ / std::fabs(ps.y)});
  }
  const engine::Vec2 want = root.position() + engine::Vec2{0.0f, height};
  transform().SetPosition(ControlsArea::Clear(scene(), want, halfSize));
}

SIDEBRAWL_COMPONENT(CharacterWorldHpBar);

}  // namespace game
