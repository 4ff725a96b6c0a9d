/*
 * Turns a contact on any collider of a unit into the removal of the unit's whole object.
 */
#include "game/stage/OutCamera.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/units/UnitBase.h"

namespace game {

void OutCamera::OnTriggerEnter2D(engine::Collider2D& other) {
  UnitBase* unit = other.gameObject().GetComponentInParent<UnitBase>();
  if (!unit) return;
  engine::GameObject& g = unit->gameObject();
  // Several colliders of one unit can enter in turn; only the first contact may act.
  if (g.isDestroying()) return;
  if (unit->isAlive) unit->Die({});
  engine::Log::Info("Unit Destroy: {}", g.name());
  Destroy(&g);
}

SIDEBRAWL_COMPONENT(OutCamera);

}  // namespace game
