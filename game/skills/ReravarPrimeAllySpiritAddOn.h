#pragma once
// Added to each spirit ReravarPrime summons: the spirit withers, losing
// `hpDecreaseInSecond` health each second until it dies, and can be dismissed at once.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/skills/HealthBarView.h"

namespace game {

class CharacterMainController;
class Character_TakeHit;
class UnitBase;

class ReravarPrimeAllySpiritAddOn : public engine::Component {
 public:
  engine::Ref<CharacterMainController> mainControll;
  engine::Ref<UnitBase> unitBase;
  engine::Ref<Character_TakeHit> unitTakeHit;
  HookRef<HealthBarView> hpBar;
  float hpDecreaseInSecond = 0.0f;

  static void Describe(engine::Fields<ReravarPrimeAllySpiritAddOn>&) {}

  void Awake() override;
  void Start() override;
  void InstantDie();

 private:
  engine::Routine Decay();
  void RefreshBar();
  void Die();
};

}  // namespace game
