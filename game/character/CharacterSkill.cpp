#include "game/character/CharacterSkill.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/battle/BattleState.h"
#include "game/character/CharacterMainController.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

void CharacterSkill::Describe(engine::Fields<CharacterSkill>& f) {
  f.Field("isSkillAOn", &CharacterSkill::isSkillAOn)
      .Field("requirementSkillAReady", &CharacterSkill::requirementSkillAReady)
      .Field("baseCdSkillA", &CharacterSkill::baseCdSkillA).Range(0, engine::Limits::kDuration)
      .Field("isSkillDOn", &CharacterSkill::isSkillDOn)
      .Field("requirementSkillDReady", &CharacterSkill::requirementSkillDReady)
      .Field("baseCdSkillD", &CharacterSkill::baseCdSkillD).Range(0, engine::Limits::kDuration)
      .Field("isSkillUOn", &CharacterSkill::isSkillUOn)
      .Field("requirementSkillUReady", &CharacterSkill::requirementSkillUReady)
      .Field("baseSkillUEnergyNeeded", &CharacterSkill::baseSkillUEnergyNeeded).Range(0, engine::Limits::kCount)
      .Field("energySkillU", &CharacterSkill::energySkillU).Range(0, engine::Limits::kCount)
      .Field("energyChargeDisable", &CharacterSkill::energyChargeDisable);
}

void CharacterSkill::Awake() {
  mainControll = GetComponent<CharacterMainController>();
  // Skills start on cooldown, so nobody opens a fight with them.
  cdSkillA = baseCdSkillA;
  cdSkillD = baseCdSkillD;
  // A zero or negative charge time is bad content; treat it as "never charges passively".
  energyMultiplier = baseSkillUEnergyNeeded > 0.0f ? kFullEnergy / baseSkillUEnergyNeeded : 0.0f;
}

void CharacterSkill::Start() {
  if (CharacterMainController* hub = mainControll.Get()) {
    Listen(hub->UseSkillD, [this] { ActionQueue_UseSkillD(); });
    Listen(hub->UseSkillA, [this] { ActionQueue_UseSkillA(); });
    Listen(hub->UseSkillU, [this] { ActionQueue_UseSkillU(); });
  }
  // Must follow Awake, whose full cooldowns it overwrites for enemies; other factions keep the
  // full wait.
  RandomizeCooldownFilled();
}

void CharacterSkill::RandomizeCooldownFilled() {
  // Enemies start part-way through their cooldowns so a wave does not cast in unison.
  UnitBase* unit = GetComponent<UnitBase>();
  if (!unit || unit->unitFaction != Faction::enemy) return;
  if (isSkillAOn) cdSkillA = engine::Random::Range(0.0f, baseCdSkillA);
  if (isSkillDOn) cdSkillD = engine::Random::Range(0.0f, baseCdSkillD);
}

void CharacterSkill::Update() {
  if (engine::Input::GetKeyDown("U")) energySkillU = kFullEnergy;  // development aid
  if (BattleState::IsTimeStopped()) return;
  const float dt = engine::Time::deltaTime();
  auto tick = [dt](float& cd, bool& ready) {
    if (cd > 0.0f) {
      cd -= dt;
      ready = false;
    } else {
      cd = 0.0f;
      ready = true;
    }
  };
  if (isSkillAOn) tick(cdSkillA, cdSkillAReady);
  if (isSkillDOn) tick(cdSkillD, cdSkillDReady);
  if (isSkillUOn) {
    if (energySkillU >= kFullEnergy) {
      energySkillU = kFullEnergy;
      cdSkillUReady = true;
    } else {
      if (!energyChargeDisable) energySkillU += dt * energyMultiplier;
      cdSkillUReady = false;
    }
  }
}

// Hits share the passive charging rate: a product of 6 is worth six seconds, or 10 points at a 60
// s charge time. A multiplier of zero therefore stops this gain too.
void CharacterSkill::EnergySkillUAdd(float attackValue, float hittedSourceValue) {
  if (energyChargeDisable) return;
  energySkillU += attackValue * hittedSourceValue * energyMultiplier;
}

bool CharacterSkill::IsSlotReady(WhichSkill skillType) const {
  switch (skillType) {
    case WhichSkill::SkillA: return cdSkillAReady && requirementSkillAReady;
    case WhichSkill::SkillD: return cdSkillDReady && requirementSkillDReady;
    case WhichSkill::SkillU: return cdSkillUReady && requirementSkillUReady;
  }
  return false;
}

bool CharacterSkill::SkillUse(WhichSkill skillType) {
  if (!IsSlotReady(skillType)) return false;
  // The slot stops reading ready at once, so a second request in the same frame is refused.
  switch (skillType) {
    case WhichSkill::SkillA:
      cdSkillA = baseCdSkillA;
      cdSkillAReady = false;
      break;
    case WhichSkill::SkillD:
      cdSkillD = baseCdSkillD;
      cdSkillDReady = false;
      break;
    case WhichSkill::SkillU:
      energySkillU = 0.0f;
      cdSkillUReady = false;
      break;
  }
  return true;
}

// Flight ends for every skill, while the combo counter, the action flags and gravity are reset
// only when cutCombo is set.
void CharacterSkill::PrepareForSkill(bool cutCombo) {
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  hub->ResetFlying();
  if (!cutCombo) return;
  if (Stats* st = hub->stats.Get()) {
    st->atkCounter = 0;
    st->isAction = false;
    st->isAttacking = false;
  }
  // Flight in CharacterMovement lowers the gravity scale to 0.5 or 0, so full weight is restored
  // before the skill plays.
  hub->SetGravityScale(1.0f);
}

// The reset comes before the event; the other way round it would wipe flags that a listener had
// just set.
void CharacterSkill::ActionQueue_UseSkillA() {
  PrepareForSkill(true);
  OnSkillAttack();
}

// A defence skill may be used mid-combo without breaking the combo.
void CharacterSkill::ActionQueue_UseSkillD() {
  PrepareForSkill(false);
  OnSkillDefense();
}

void CharacterSkill::ActionQueue_UseSkillU() {
  PrepareForSkill(true);
  OnSkillUltimate();
}

SIDEBRAWL_COMPONENT(CharacterSkill);

}  // namespace game
