#include "game/units/UnitBase.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/props/EffectPooler.h"
#include "game/units/Stats.h"
#include "game/units/Facing.h"

namespace game {

namespace {
constexpr float kBlockedShare = 0.5f;         // blocked hits pay half energy; blocked skills deal half damage
constexpr float kVictimEnergyShare = 1.2f;    // the victim earns more than the attacker
constexpr float kKnockdownSkillEnergy = 50.0f;  // a knock-down skill with no energy weight still charges the victim
}  // namespace

void UnitBase::Describe(engine::Fields<UnitBase>& f) {
  f.Field("unitData", &UnitBase::unitData).Required()
      .Field("onScreenVisibilityIndex", &UnitBase::onScreenVisibilityIndex)
      .Field("isAlive", &UnitBase::isAlive)
      .Field("cannotTakeBuff", &UnitBase::cannotTakeBuff)
      .Field("maxHealth", &UnitBase::maxHealth).Range(0, engine::Limits::kCount)
      .Field("energyGiveValue", &UnitBase::energyGiveValue).Range(0, engine::Limits::kCount)
      .Field("isBlocking", &UnitBase::isBlocking)
      .Field("isFullInvulnerable", &UnitBase::isFullInvulnerable)
      .Field("isSemiInvulnerable", &UnitBase::isSemiInvulnerable)
      .Field("unitFaction", &UnitBase::unitFaction)
      .Field("type", &UnitBase::type)
      .Field("semiInvulMaxTime", &UnitBase::semiInvulMaxTime).Range(0, engine::Limits::kDuration)
      .Field("fullInvulMaxTime", &UnitBase::fullInvulMaxTime).Range(0, engine::Limits::kDuration);
}

void UnitBase::Awake() {
  isStatusDamageIncrease = 0.0f;
  if (unitData) {
    maxHealth = unitData->HP;
  } else {
    engine::Log::Warn("UnitBase on \"{}\" has no unitData; keeping maxHealth {}", gameObject().name(), maxHealth);
  }
  currentHealth = maxHealth;
  semiInvulTimeCount = semiInvulMaxTime;
  fullInvulTimeCount = fullInvulMaxTime;
  mainControll = FindHook<FighterHub>(&gameObject());
  audio = FindHook<UnitAudio>(&gameObject());
}

void UnitBase::Start() { fxPool = EffectPooler::instance; }

void UnitBase::Update() {
  InvulnerableForceStop();
  if (!cannotTakeBuff) LoopCheckStatusEffect();
}

float UnitBase::PainCalculate(const Hit& hit) const {
  // The attacker signs intensity with its own facing; a victim facing right flips it,
  // so the product is positive only when the two face each other.
  const float victimSign = FacingOf(transform()) > 0.0f ? -1.0f : 1.0f;
  // An attacker facing right with pain 3 sends +3: a victim facing left keeps +3, a hit from the
  // front, while one facing right gets -3, a hit from behind.
  return hit.intensity * victimSign;
}

bool UnitBase::IsCanTakehit(const Hit& hit) const {
  // A knocked-down unit refuses skills as well, whereas semi-invulnerability below stops only
  // normal hits.
  if (!isAlive || isFullInvulnerable || isKnockdown) return false;
  switch (hit.hitType) {
    case AttackType::Normal: return !isSemiInvulnerable;
    case AttackType::Skill: return true;
  }
  return false;
}

// Only a hit from the front can be blocked. A successful block also plays its effect and sound, so
// call this once per hit and only after IsCanTakehit has accepted it.
bool UnitBase::IsBlocked(float painIntens) {
  if (!(painIntens > 0.0f && isBlocking)) return false;
  if (FighterHub* hub = mainControll.Get()) {
    hub->CallFx("damage_block", transform().position());
    if (audio) audio->Play("Blocked");
  }
  return true;
}

void UnitBase::TakeHit(const Hit& hit) {
  float painIntens = PainCalculate(hit);
  if (!IsCanTakehit(hit)) return;
  // Listeners may destroy or disable this object while we run; keep our own copy of
  // the hit so a listener that clears the attacker's record cannot change it mid-way.
  const Hit h = hit;
  engine::GameObject* self = &gameObject();
  bool blocked = IsBlocked(painIntens);
  if (h.hitType == AttackType::Normal) {
    // A blocked normal hit costs no health, gives no stun and skips OnTakeHit; only energy and
    // OnTakeAnyHit remain. A blocked skill still deals half damage with its full stun.
    if (blocked) {
      RecieveAndGiveEnergy(h, kBlockedShare);
    } else {
      RecieveDamage(h.amount, h.force);
      RecieveStun(h.stunDuration);
      OnTakeHit(&h, self);
      RecieveAndGiveEnergy(h, 1.0f);
    }
  } else {
    // Skills pay energy before damage, so a killing skill still charges both sides.
    if (blocked) {
      RecieveAndGiveEnergy(h, kBlockedShare);
      RecieveDamage(kBlockedShare * h.amount, h.force);
    } else {
      RecieveAndGiveEnergy(h, 1.0f);
      RecieveDamage(h.amount, h.force);
    }
    RecieveStun(h.stunDuration);
    OnTakeHit(&h, self);
  }
  OnTakeAnyHit(&h, self);
}

void UnitBase::RecieveDamage(float damageAmount, engine::Vec2 force) {
  if (audio) audio->Play("Hitted");
  float factor = 1.0f;
  // The amount is a fraction: 0.3 turns 50 damage into 35. The flag is raised by the status tick,
  // so a new reduction starts to count at the next tick, and the lookup covers an entry removed
  // since the last one.
  if (isStatusDamageReduction)
    if (const UnitStatusEffect* reduce = FindStatus("DamageReduce")) factor = 1.0f - reduce->statusAmount;
  currentHealth -= factor * damageAmount;
  if (currentHealth <= 0.0f) Die(force);
}

void UnitBase::ReceiveInstantDamage(float damageAmount, engine::Vec2 force) {
  currentHealth -= damageAmount;
  if (currentHealth <= 0.0f) Die(force);
}

void UnitBase::ReceiveInstantHP(float amount) {
  // Healing stops at maxHealth, so 95 of 100 plus 10 gives 100. The null hit in the event tells
  // listeners that no attacker's record belongs to this heal.
  currentHealth = std::min(maxHealth, currentHealth + amount);
  OnRecieveHp(static_cast<const Hit*>(nullptr), &gameObject());
}

// Only raises the event with the given record; health is not changed here.
void UnitBase::RecieveHP(const Hit& hitvalue) { OnRecieveHp(&hitvalue, &gameObject()); }

void UnitBase::RecieveStun(float stunDuration) {
  if (stunDuration > 0.0f) TakeStatus(GiveStatus{"Stun", 0.0f, stunDuration});
}

// Without a living source object nobody is paid. Each side is paid with the other's
// energyGiveValue. For a weight of 10 the victim gets 12 and the attacker 10; blocked, they get 6
// and 5.
void UnitBase::RecieveAndGiveEnergy(const Hit& hitValue, float multiplierHittedIndex) {
  engine::GameObject* source = hitValue.hitSource.Get();
  if (!source) return;
  if (FighterHub* hub = mainControll.Get())
    if (auto* attacker = source->GetComponent<UnitBase>()) {
      bool knockdownSkill = hitValue.hitType == AttackType::Skill && hitValue.isKnockdownHit && hitValue.atkValue == 0.0f;
      // The fixed charge ignores the block multiplier, and the attacker's share below stays 0
      // because the weight is 0.
      float value = knockdownSkill ? kKnockdownSkillEnergy : hitValue.atkValue * multiplierHittedIndex * kVictimEnergyShare;
      hub->EnergySkillUAdd(value, attacker->energyGiveValue);
    }
  if (auto* attackerHub = FindHook<FighterHub>(source))
    attackerHub->EnergySkillUAdd(hitValue.atkValue * multiplierHittedIndex, energyGiveValue);
}

void UnitBase::Die(engine::Vec2 force) {
  // Several colliders entering a pit, stacked wall damage or a drain after the killing
  // blow all land here; counting one death twice would corrupt kills and objectives.
  if (!isAlive) return;
  // Cleared before OnDie is raised, so a listener that deals more damage to this unit cannot start
  // a second death.
  isAlive = false;
  statusEffect.clear();
  OnDie(&gameObject(), force);
}

// The pointer leads into the vector, so it must not be used after an entry has been added or
// erased.
UnitStatusEffect* UnitBase::FindStatus(std::string_view name) {
  for (auto& s : statusEffect)
    if (s.statusName == name) return &s;
  return nullptr;
}

void UnitBase::GetStatus(std::string_view statusName, float& amount) const {
  // An absent status reads as 0, the same as one whose amount is 0.
  amount = 0.0f;
  for (auto& s : statusEffect)
    if (s.statusName == statusName) {
      amount = s.statusAmount;
      return;
    }
}

// Removing one entry is enough because TakeStatus merges a repeated name instead of adding a
// second entry.
void UnitBase::RemoveFirst(std::string_view name) {
  auto it = std::find_if(statusEffect.begin(), statusEffect.end(),
                         [&](const UnitStatusEffect& s) { return s.statusName == name; });
  if (it != statusEffect.end()) statusEffect.erase(it);
}

// A stronger request raises the amount and keeps the running clock; an equal or weaker
// one can only lengthen it.
void UnitBase::MergeBuff(UnitStatusEffect& entry, const GiveStatus& statusFx) {
  // With 0.2 running for 5 more seconds, a request of 0.5 for 10 seconds gives 0.5 for 5; only a
  // repeat of that request then stretches the clock to 10.
  if (statusFx.statusAmount > entry.statusAmount) entry.statusAmount = statusFx.statusAmount;
  else if (statusFx.statusDuration > entry.statusDuration) entry.statusDuration = statusFx.statusDuration;
}

// The name selects the action, and an unknown name is ignored. Merging returns early, so OnBuffAdd
// is raised only when a new entry starts, not when a running one is refreshed.
void UnitBase::TakeStatus(const GiveStatus& statusFx) {
  const std::string& name = statusFx.statusName;
  if (name.empty()) return;
  if (name == "GetHeal") {
    ReceiveInstantHP(statusFx.statusAmount);
    engine::Log::Debug("GET HEAL");
  } else if (name == "DamageIncrease") {
    if (UnitStatusEffect* entry = FindStatus(name)) {
      MergeBuff(*entry, statusFx);
      return;
    }
    statusEffect.push_back({name, statusFx.statusDuration, statusFx.statusAmount});
    // Set at once for a new buff; an amount raised by merging arrives here with the next status
    // tick.
    isStatusDamageIncrease = statusFx.statusAmount;
    OnBuffAdd(kBuffDamageIncrease);
    engine::Log::Debug("Damage Increase");
  } else if (name == "DamageReduce") {
    if (UnitStatusEffect* entry = FindStatus(name)) {
      MergeBuff(*entry, statusFx);
      return;
    }
    statusEffect.push_back({name, statusFx.statusDuration, statusFx.statusAmount});
    OnBuffAdd(kBuffDamageReduce);
  } else if (name == "Stun") {
    if (UnitStatusEffect* entry = FindStatus(name)) {
      // Stuns do not add up: 2 seconds left and a new stun of 1 second stay at 2.
      entry->statusDuration = std::max(entry->statusDuration, statusFx.statusDuration);
      return;
    }
    statusEffect.push_back({name, statusFx.statusDuration, 0.0f});
  } else if (name == "ResetDamageIncrease") {
    RemoveFirst("DamageIncrease");
    isStatusDamageIncrease = 0.0f;
    OnBuffRemove(kBuffDamageIncrease);
  } else if (name == "ResetDamageReduce") {
    // The reduction flag is left standing until the end of the next status tick, where the missing
    // entry clears it.
    RemoveFirst("DamageReduce");
    OnBuffRemove(kBuffDamageReduce);
  }
}

// Runs on every tick of a stun, so an action started meanwhile is cancelled again. Without a hub
// even the Stats flags stay untouched.
void UnitBase::CancelActionsForStun() {
  FighterHub* hub = mainControll.Get();
  if (!hub) return;
  if (auto* stats = GetComponent<Stats>()) {
    stats->isAction = false;
    stats->isAttacking = false;
    stats->isUsingSkill = false;
  }
  hub->CancelActionsForStun();
}

void UnitBase::LoopCheckStatusEffect() {
  const float dt = engine::Time::deltaTime();
  // By index, re-reading the size: listeners of the buff events may add or reset statuses.
  for (size_t i = 0; i < statusEffect.size();) {
    UnitStatusEffect& s = statusEffect[i];
    if (s.statusName == "DamageIncrease") {
      // The clock is tested before it is reduced, so a status lasts until the tick after it
      // reaches zero: 0.1 seconds at 0.04 per tick acts on three ticks and is removed on the
      // fourth.
      if (s.statusDuration > 0.0f) {
        s.statusDuration -= dt;
        isStatusDamageIncrease = s.statusAmount;
      } else {
        isStatusDamageIncrease = 0.0f;
        // After the erase s no longer refers to this status, and the next entry has moved to index
        // i, hence the continue without an increment. Erasing before the event lets listeners see
        // a list without the ended buff.
        statusEffect.erase(statusEffect.begin() + static_cast<std::ptrdiff_t>(i));
        OnBuffRemove(kBuffDamageIncrease);
        continue;
      }
    } else if (s.statusName == "DamageReduce") {
      if (s.statusDuration > 0.0f) {
        s.statusDuration -= dt;
        isStatusDamageReduction = true;
      } else {
        isStatusDamageReduction = false;
        statusEffect.erase(statusEffect.begin() + static_cast<std::ptrdiff_t>(i));
        OnBuffRemove(kBuffDamageReduce);
        continue;
      }
    } else if (s.statusName == "Stun") {
      if (s.statusDuration > 0.0f) {
        s.statusDuration -= dt;
        CancelActionsForStun();
        isStatusStun = true;
      } else {
        isStatusStun = false;
        statusEffect.erase(statusEffect.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    ++i;
  }
  // Catches a reduction that left the list without expiring, through ResetDamageReduce or the
  // clearing in Die.
  if (isStatusDamageReduction && !FindStatus("DamageReduce")) isStatusDamageReduction = false;
}

void UnitBase::InvulnerableForceStop() {
  // Whatever set the flag, no spell of invulnerability outlives its safety limit.
  const float dt = engine::Time::deltaTime();
  // The count refills only in an update that finds the flag down. A flag raised again before that
  // update meets a spent count and is dropped at once.
  if (isFullInvulnerable) {
    if (fullInvulTimeCount <= 0.0f) isFullInvulnerable = false;
    else fullInvulTimeCount -= dt;
  } else {
    fullInvulTimeCount = fullInvulMaxTime;
  }
  if (isSemiInvulnerable) {
    if (semiInvulTimeCount <= 0.0f) isSemiInvulnerable = false;
    else semiInvulTimeCount -= dt;
  } else {
    semiInvulTimeCount = semiInvulMaxTime;
  }
}

SIDEBRAWL_COMPONENT(UnitBase);

}  // namespace game
