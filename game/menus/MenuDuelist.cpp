#include "game/menus/MenuDuelist.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/dev/DevFighterSpawner.h"
#include "game/units/UnitBase.h"

namespace game {

SIDEBRAWL_COMPONENT(MenuDuelist);

namespace {
// Far above any blow a skill deals, so a single hit never reaches zero.
constexpr float kDuelHealth = 100000.0f;
}  // namespace

void MenuDuelist::Awake() {
  unit_ = GetComponent<UnitBase>();
  if (isHero) MakePlayerFighter(gameObject());
}

// After the unit has read its health from its data.
void MenuDuelist::Start() {
  if (unit_) {
    unit_->maxHealth = kDuelHealth;
    unit_->currentHealth = kDuelHealth;
  }
}

void MenuDuelist::Update() {
  if (unit_ && unit_->isAlive && unit_->currentHealth < unit_->maxHealth * refillBelow)
    unit_->currentHealth = unit_->maxHealth;
}

}  // namespace game
