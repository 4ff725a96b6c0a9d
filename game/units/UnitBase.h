#pragma once
// The unit core shared by every hittable thing: health, faction and kind, the
// protective flags, timed statuses, and the single door through which damage enters
// (TakeHit). It decides whether a hit is taken, blocked or ignored, and raises the
// events the rest of the game reacts to; it never disables or destroys its object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/units/CharacterData.h"
#include "game/units/Hit.h"
#include "game/units/UnitEnums.h"
#include "game/units/UnitHooks.h"
#include "game/units/UnitStatusEffect.h"

namespace game {

class EffectPooler;

// hitValue is null only for OnRecieveHp after an instant heal.
using UnitBaseEvent = engine::Event<const Hit*, engine::GameObject*>;
using UnitBaseOcjectEvent = engine::Event<engine::GameObject*, engine::Vec2>;
// 0 = damage reduction, 1 = damage increase.
using UnitBaseBuffEvent = engine::Event<int>;

class UnitBase : public engine::Component {
 public:
  static constexpr int kBuffDamageReduce = 0;
  static constexpr int kBuffDamageIncrease = 1;

  engine::Ref<EffectPooler> fxPool;        // the scene's world pool, taken at start
  HookRef<FighterHub> mainControll;        // the fighter hub on this object; empty on props
  HookRef<UnitAudio> audio;                // the fighter's sound on this object, found at awake
  CharacterData* unitData = nullptr;
  engine::Ref<engine::Component> onScreenVisibilityIndex;
  bool isAlive = true;
  bool cannotTakeBuff = false;             // the status list is not ticked at all
  float maxHealth = 100.0f;                // from unitData.HP; kept as authored without data
  float currentHealth = 100.0f;
  float energyGiveValue = 1.0f;
  bool isHitted = false;
  bool isKnockdown = false;
  bool isBlocking = false;
  bool isFullInvulnerable = false;         // ignores every hit
  bool isSemiInvulnerable = false;         // ignores normal hits only
  bool isStatusStun = false;
  bool isStatusDamageReduction = false;
  float isStatusDamageIncrease = 0.0f;     // fraction of the running damage increase
  std::vector<UnitStatusEffect> statusEffect;
  Faction unitFaction = Faction::enemy;
  UnitType type = UnitType::mob;

  UnitBaseBuffEvent OnBuffAdd;
  UnitBaseBuffEvent OnBuffRemove;
  UnitBaseEvent OnTakeAnyHit;
  UnitBaseEvent OnTakeHit;
  UnitBaseEvent OnRecieveHp;
  UnitBaseEvent OnAttackBlocked;  // for blocked-attack notices; the intake never raises it
  UnitBaseOcjectEvent OnDie;

  // Safety limits of one spell of invulnerability, seconds.
  float semiInvulMaxTime = 4.0f;
  float semiInvulTimeCount = 4.0f;
  float fullInvulMaxTime = 4.0f;
  float fullInvulTimeCount = 4.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

  void TakeHit(const Hit& hit);
  void RecieveDamage(float damageAmount, engine::Vec2 force);
  // Pits, walls and some skills: no reduction, no protection, only OnDie.
  void ReceiveInstantDamage(float damageAmount, engine::Vec2 force);
  void ReceiveInstantHP(float amount);
  void RecieveHP(const Hit& hitvalue);
  void RecieveStun(float stunDuration);
  void TakeStatus(const GiveStatus& statusFx);
  void GetStatus(std::string_view statusName, float& amount) const;
  void RecieveAndGiveEnergy(const Hit& hitValue, float multiplierHittedIndex);
  // A unit dies once: on a dead unit this does nothing.
  void Die(engine::Vec2 force);
  void InvulnerableForceStop();
  void LoopCheckStatusEffect();

  // Pain seen by this unit: > 0 exactly when the hit comes from its front.
  float PainCalculate(const Hit& hit) const;
  bool IsCanTakehit(const Hit& hit) const;

  static void Describe(engine::Fields<UnitBase>& f);

 private:
  bool IsBlocked(float painIntens);
  UnitStatusEffect* FindStatus(std::string_view name);
  void RemoveFirst(std::string_view name);
  void MergeBuff(UnitStatusEffect& entry, const GiveStatus& statusFx);
  void CancelActionsForStun();
};

}  // namespace game
