#pragma once
// The gun robot's skill D, allowed once its health has fallen to `hpPercentRequirement`
// of its maximum: overdrive ("TakeBuff"). It shoots twice as often and moves faster,
// and burns `overdriveHpDecreasePercent` of its maximum health every second until it
// dies; an overdriven robot never overdrives again.
#include "engine/core/Routine.h"
#include "game/skills/AnimationSkill.h"
#include "game/skills/HealthBarView.h"

namespace game {

class Skill_Gunbot : public AnimationSkill {
 public:
  static constexpr float kAttackCooldownScale = 0.5f;
  static constexpr engine::Vec2 kBurnOutForce{0.0f, 20.0f};  // the death push when it burns out

  bool isBuff = false;
  float hpPercentRequirement = 0.5f;        // of maximum health
  engine::Ref<engine::GameObject> fxBuff;
  float buffAtkSpeed = 0.5f;                // added to the animation speed
  float overdriveHpDecreasePercent = 0.08f;  // of maximum health, each second
  engine::Ref<UnitBase> unitBase;
  HookRef<HealthBarView> hpBar;

  static void Describe(engine::Fields<Skill_Gunbot>& f);
  void Start() override;
  void Update() override;
  void ActionSkill(std::string_view actionName) override;

  void Overdrive();

 private:
  engine::Routine Burn();
};

}  // namespace game
