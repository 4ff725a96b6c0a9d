#pragma once
// The fighter's three skill slots: skill A and skill D on cooldowns, and the ultimate
// U, charged from 0 to 100 by time and by hits given and taken. When the hub allows a
// queued skill it prepares the fighter and raises the slot's event, on which the
// character's skill code plays the skill.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class CharacterMainController;

using SkillEvent = engine::Event<>;

enum class WhichSkill { SkillA = 0, SkillD = 1, SkillU = 2 };

class CharacterSkill : public engine::Component {
 public:
  static constexpr float kFullEnergy = 100.0f;

  bool isSkillAOn = true;
  bool requirementSkillAReady = true;
  bool cdSkillAReady = false;
  float baseCdSkillA = 6.0f;   // seconds
  float cdSkillA = 0.0f;
  bool isSkillDOn = true;
  bool requirementSkillDReady = true;
  bool cdSkillDReady = false;
  float baseCdSkillD = 8.0f;   // seconds
  float cdSkillD = 0.0f;
  bool isSkillUOn = true;
  bool requirementSkillUReady = true;
  bool cdSkillUReady = false;
  float baseSkillUEnergyNeeded = 60.0f;  // seconds of passive charging from empty to full
  float energySkillU = 0.0f;
  float energyMultiplier = 0.0f;
  bool isUltimateUse = false;
  float percentUltiTimeLeft = 0.0f;
  engine::Ref<CharacterMainController> mainControll;
  SkillEvent OnSkillDefense;
  SkillEvent OnSkillAttack;
  SkillEvent OnSkillUltimate;
  bool energyChargeDisable = false;

  static void Describe(engine::Fields<CharacterSkill>& f);

  void Awake() override;
  void Start() override;
  void Update() override;

  // Unless charging is disabled; the frame step caps the total at 100.
  void EnergySkillUAdd(float attackValue, float hittedSourceValue);
  void ActionQueue_UseSkillA();
  void ActionQueue_UseSkillD();
  void ActionQueue_UseSkillU();
  void RandomizeCooldownFilled();
  // Consumes the slot (restarts its cooldown or empties the energy) when it is ready.
  bool SkillUse(WhichSkill skillType);

  // Ready: cooldown over (energy full for U) and the requirement met.
  bool IsSlotReady(WhichSkill skillType) const;

 private:
  void PrepareForSkill(bool cutCombo);
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::WhichSkill, "SkillA", "SkillD", "SkillU");
