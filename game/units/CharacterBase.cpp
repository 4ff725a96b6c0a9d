/*
 * Tracks a fighter's damage by copying the unit's authored value in Start and then following its
 * buff events, which scale currentDMG while baseDMG keeps the value to return to.
 */
#include "game/units/CharacterBase.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "game/units/UnitBase.h"

namespace game {

void CharacterBase::Describe(engine::Fields<CharacterBase>& f) { f.Field("unitBase", &CharacterBase::unitBase); }

void CharacterBase::Awake() {
  mainControll = FindHook<FighterHub>(&gameObject());
  if (!unitBase) unitBase = GetComponent<UnitBase>();
}

void CharacterBase::Start() {
  UnitBase* unit = unitBase.Get();
  if (!unit) return;
  characterData = unit->unitData;
  // Without unit data both values stay at 0, though the buff events are still followed.
  if (characterData) baseDMG = currentDMG = characterData->Damage;
  Listen(unit->OnBuffAdd, [this](int i) { UnitBase_OnBuffAdd(i); });
  Listen(unit->OnBuffRemove, [this](int i) { UnitBase_OnBuffRemove(i); });
}

void CharacterBase::RecieveHP(float amount) {
  if (UnitBase* unit = unitBase.Get()) unit->ReceiveInstantHP(amount);
  // Listeners are told even when no unit is linked and nothing was healed.
  OnRecieveHP();
}

void CharacterBase::UnitBase_OnBuffAdd(int buffIndex) {
  engine::Log::Debug("Buff Add: {}", buffIndex);
  if (buffIndex != UnitBase::kBuffDamageIncrease) return;
  UnitBase* unit = unitBase.Get();
  if (!unit) return;
  engine::Log::Debug("DMG: {}", currentDMG);
  // Multiplies the live value, so a skill's change is scaled too. With 10 damage and an increase
  // of 0.5 the result is 15, and removing the buff returns it to 10.
  currentDMG = currentDMG * (1.0f + unit->isStatusDamageIncrease);
  engine::Log::Debug("DMG: {}", currentDMG);
}

void CharacterBase::UnitBase_OnBuffRemove(int buffIndex) {
  // Back to the kind's value: this also drops whatever a skill did to currentDMG.
  if (buffIndex == UnitBase::kBuffDamageIncrease) currentDMG = baseDMG;
}

SIDEBRAWL_COMPONENT(CharacterBase);

}  // namespace game
