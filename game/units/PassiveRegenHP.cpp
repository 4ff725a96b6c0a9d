#include "game/units/PassiveRegenHP.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "game/units/UnitBase.h"

namespace game {

void PassiveRegenHP::Describe(engine::Fields<PassiveRegenHP>& f) {
  f.Field("unitBase", &PassiveRegenHP::unitBase)
      .Field("percentRegenPerSecond", &PassiveRegenHP::percentRegenPerSecond).Range(0, 100);
}

void PassiveRegenHP::Awake() {
  if (!unitBase) unitBase = GetComponent<UnitBase>();
}

// Base health comes from the kind's data when there is any, otherwise from maxHealth.
void PassiveRegenHP::Start() {
  if (UnitBase* unit = unitBase.Get()) baseHp = unit->unitData ? unit->unitData->HP : unit->maxHealth;
}

void PassiveRegenHP::Update() {
  // With 0.02 and a base of 200 this heals 4 points per second, raising OnRecieveHp each frame.
  if (UnitBase* unit = unitBase.Get()) unit->ReceiveInstantHP(percentRegenPerSecond * baseHp * engine::Time::deltaTime());
}

SIDEBRAWL_COMPONENT(PassiveRegenHP);

}  // namespace game
