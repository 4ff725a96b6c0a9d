/*
 * Sends the authored hit to the chosen unit when H goes down.
 */
#include "game/units/ForceCharacterToHitted.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/input/Input.h"
#include "game/units/UnitBase.h"

namespace game {

void ForceCharacterToHitted::Describe(engine::Fields<ForceCharacterToHitted>& f) {
  f.Field("player", &ForceCharacterToHitted::player).Field("hit", &ForceCharacterToHitted::hit);
}

void ForceCharacterToHitted::Update() {
  if (engine::Input::GetKeyDown("H")) Fire();
}

// The hit takes the normal route through TakeHit, so protection and blocking still apply; an empty
// player does nothing.
void ForceCharacterToHitted::Fire() {
  if (UnitBase* unit = player.Get()) hit.ApplyHitUnitBase(&unit->gameObject());
}

SIDEBRAWL_COMPONENT(ForceCharacterToHitted);

}  // namespace game
