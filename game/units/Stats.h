#pragma once
// The flag block through which a fighter's components coordinate. It carries no logic
// beyond copying the kind's data at start; each flag's writers are the components
// named beside it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/units/UnitHooks.h"

namespace game {

class Stats : public engine::Component {
 public:
  HookRef<FighterHub> mainControll;
  bool passThroughAlly = false;     // authored: mobs share their faction's unit layer
  bool isNotCountAsEnemy = false;   // spawned by a skill: no kill count, no objective
  int atkCounter = 0;               // basic-combo step, 0-based
  bool hasStaggerBar = false;
  bool isSniper = false;            // authored
  bool isAiming = false;
  bool isUsingSkill = false;
  bool isUltimate = false;
  bool isAction = false;
  bool isAttacking = false;
  bool onGround = false;
  bool isMove = false;
  bool isFacingRight = true;
  bool isFlying = false;
  bool isInputJumping = false;
  bool isJumping = false;
  bool isSlam = false;
  bool isStickOnWall = false;
  float energyUCharacterValue = 0.0f;
  float energyUHitted = 1.25f;
  float energyUDefendedHit = 0.8f;
  bool canFly = false;
  // Per combo step, from the kind's data (which is never written, so a copy reads the same).
  std::vector<float> painIntensity;
  std::vector<float> atkDirection;
  std::vector<float> animDashToHitDuration;
  std::vector<engine::Vec2> forceGround;
  std::vector<engine::Vec2> forceAir;

  void Awake() override;
  void Start() override;
  // Copies the kind's values; runs once before the first frame.
  void InitializeCharacterData();
  // Copies the values again from the unit's data as it is now (a form that changes kind).
  void ReloadCharacterData() {
    initialized_ = false;
    InitializeCharacterData();
  }

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("passThroughAlly", &Stats::passThroughAlly)
        .Field("isNotCountAsEnemy", &Stats::isNotCountAsEnemy)
        .Field("isSniper", &Stats::isSniper);
  }

 private:
  bool initialized_ = false;
};

}  // namespace game
