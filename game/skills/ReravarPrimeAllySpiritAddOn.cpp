/*
 * Drains a spirit's health over time and throws its body when it dies. Start launches Decay, which
 * lowers health frame by frame and updates the bar; InstantDie removes the health in one go. Both
 * finish in Die, which acts only while the unit is alive.
 */
#include "game/skills/ReravarPrimeAllySpiritAddOn.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/CharacterMainController.h"
#include "game/character/Character_TakeHit.h"
#include "game/units/UnitBase.h"

namespace game {

void ReravarPrimeAllySpiritAddOn::Awake() {
  mainControll = GetComponent<CharacterMainController>();
  hpBar = gameObject().GetComponentInChildren<HealthBarView>(true);
}

void ReravarPrimeAllySpiritAddOn::Start() {
  unitBase = GetComponent<UnitBase>();
  unitTakeHit = GetComponent<Character_TakeHit>();
  StartCoroutine(Decay());
}

engine::Routine ReravarPrimeAllySpiritAddOn::Decay() {
  UnitBase* unit = unitBase.Get();
  if (!unit) co_return;
  while (unit->isAlive && unit->currentHealth > 0.0f) {
    // The second's loss is spread over its frames. Subtracted, not blended from the
    // second's start: a hit taken mid-second must not be healed back.
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
      co_await engine::NextFrame{};
      // Something else may have killed the unit during the wait; its death is then already
      // handled, so the throw is skipped.
      if (!unit->isAlive) co_return;
      // The last step is cut to fit the second: at elapsed 0.9 a 0.25 s frame counts as 0.1, so
      // one round never takes more than hpDecreaseInSecond.
      float step = std::min(engine::Time::deltaTime(), 1.0f - elapsed);
      elapsed += step;
      unit->currentHealth -= hpDecreaseInSecond * step;
      RefreshBar();
      if (unit->currentHealth <= 0.0f) break;
    }
  }
  if (unit->isAlive) Die();
}

void ReravarPrimeAllySpiritAddOn::RefreshBar() {
  if (UnitBase* unit = unitBase.Get()) RefreshHealthBar(hpBar, unit->currentHealth, unit->maxHealth);
}

void ReravarPrimeAllySpiritAddOn::InstantDie() {
  UnitBase* unit = unitBase ? unitBase.Get() : GetComponent<UnitBase>();
  if (!unit || !unit->isAlive) return;
  // May run before Start has filled unitBase, and RefreshBar and Die both read it.
  unitBase = unit;
  // Large enough to push ordinary health below zero, so the refresh empties and hides the bar.
  unit->currentHealth -= 999999.0f;
  RefreshBar();
  Die();
}

void ReravarPrimeAllySpiritAddOn::Die() {
  UnitBase* unit = unitBase.Get();
  if (!unit || !unit->isAlive) return;
  if (engine::Rigidbody2D* rb = GetComponent<engine::Rigidbody2D>()) {
    // A spirit's last throw: up and spinning, like a fighter knocked out.
    engine::Vec2 v = rb->velocity();
    // Adds to the motion it already has, unless it is fast: a velocity of (3, 0) gives an impulse
    // of (2, 0).
    if (v.Length() < 55.0f) rb->AddForce(v / 1.5f, engine::ForceMode2D::Impulse);
    // The slower it rises, the stronger the lift: 18 at y velocity 4, 30 at 0 and 45 at -5.
    if (v.y < 10.0f) rb->AddForce({0.0f, std::fabs((v.y - 10.0f) * 3.0f)}, engine::ForceMode2D::Impulse);
    // Rotation must be freed first, or the torque below could not spin the body.
    rb->SetFreezeRotation(false);
    engine::Vec2 after = rb->velocity();
    // The torque is always negative and at least 500 strong, so even a body at rest spins.
    rb->AddTorque(-std::max(after.x * after.y, 500.0f), engine::ForceMode2D::Force);
  }
  unit->Die({0.0f, 0.0f});
}

SIDEBRAWL_COMPONENT(ReravarPrimeAllySpiritAddOn);

}  // namespace game
