#pragma once
// The hero lead's skills. A: a hovering strike whose last blow knocks down. D: a
// hovering burst that heals him. U: a world-stopping blast that ends in savior mode,
// a timed state with wings that raises damage, speed and attack speed, shortens
// cooldowns, heals every second and stops ultimate energy from charging.
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Routine.h"
#include "game/skills/AnimationSkill.h"
#include "game/skills/HealthBarView.h"

namespace game {

class CharacterBase;
class CharacterMovement;

class Skill_DarerodIro : public AnimationSkill {
 public:
  static constexpr float kSaviorOffDelay = 0.25f;  // seconds between the end of the time and the bonuses going

  float skillDHealPercent = 0.1f;  // of maximum health
  bool isSaviorMode = false;
  std::vector<engine::Ref<engine::GameObject>> wings;
  float saviorModeTimeAmount = 10.0f;  // seconds
  const engine::Template* fxSaviorOff = nullptr;
  float healHPPercent = 0.02f;  // of maximum health, each second of savior mode
  engine::Ref<engine::GameObject> fxSaviorMode;
  engine::Ref<engine::GameObject> fxBuffHeal;
  float atkUpPercent = 0.3f;
  float moveSpeedUpPercent = 0.2f;
  float atkSpeedUpPercent = 0.2f;
  float cooldownLessPercent = 0.3f;
  float defaultAtkDamage = 0.0f;
  float defaultMoveSpeed = 0.0f;
  float defaultAtkSpeed = 1.0f;
  float defaultCDSkillA = 0.0f;
  float defaultCDSkillD = 0.0f;
  float saviorModeTimeLeft = 0.0f;
  engine::Ref<CharacterBase> unitBase;
  engine::Ref<CharacterMovement> unitMove;
  HookRef<HealthBarView> hpBar;

  static void Describe(engine::Fields<Skill_DarerodIro>& f);

  void Start() override;
  void Update() override;
  void SkillA() override;
  void SkillD() override;
  void SkillU() override;
  void ActionSkill(std::string_view actionName) override;
  void HitSkillA() override;
  void HitSkillD() override;
  void HitSkillU() override;

  // On, while on: the full time again. On from off: the bonuses. Off: the bonuses go.
  void SaviorMode(bool isOn);

 private:
  void ApplyBonuses();
  void RemoveBonuses();
  void ShowSaviorLook(bool on);
  float MaxHealth() const;
  engine::Routine HealRoutine();
  engine::Routine SaviorEnd();
};

}  // namespace game
