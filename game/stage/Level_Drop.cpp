/*
 * Deals one huge hit with an upward push to a living unit that enters the trigger. Section
 * placement reaches the component through the static instance and moves the chasm whenever it
 * applies new camera limits.
 */
#include "game/stage/Level_Drop.h"

#include "engine/assets/ReadValue.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider2D.h"
#include "game/units/UnitBase.h"

namespace game {

void Level_Drop::Describe(engine::Fields<Level_Drop>& f) { f.Field("chasm", &Level_Drop::chasm); }

void Level_Drop::Awake() {
  instance = this;
  if (!chasm) chasm = &transform();
}

void Level_Drop::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Level_Drop::OnTriggerEnter2D(engine::Collider2D& other) {
  UnitBase* unit = other.gameObject().GetComponentInParent<UnitBase>();
  // Dead units are skipped, so a body falling through is not hit again.
  if (!unit || !unit->isAlive) return;
  unit->ReceiveInstantDamage(kDamage, {0.0f, kForceY});
}

void Level_Drop::SetPosY(float posY) {
  engine::Transform* t = chasm.Get();
  if (!t) return;
  t->SetPosition({t->position().x, posY});
}

SIDEBRAWL_COMPONENT(Level_Drop);

}  // namespace game
