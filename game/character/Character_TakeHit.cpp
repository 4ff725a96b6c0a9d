#include "game/character/Character_TakeHit.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/Character_InvulnerableMask.h"
#include "game/character/Character_StaggerBar.h"
#include "game/character/Character_Audio.h"
#include "game/props/EffectPooler.h"
#include "game/units/CharacterCounter.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

void Character_TakeHit::Awake() {
  if (!mainControll) mainControll = GetComponent<CharacterMainController>();
  if (!unitBase) unitBase = GetComponent<UnitBase>();
}

void Character_TakeHit::Start() {
  UnitBase* unit = unitBase.Get();
  if (!unit) return;
  // Through an armour the template authors, which may already stand over it.
  if (unit->unitData) SetStaggerResistance(unit->unitData->staggerResist);
  Listen(unit->OnTakeHit, [this](const Hit* hit, engine::GameObject* obj) {
    if (hit) UnitBase_OnTakeHit(*hit, obj);
  });
  Listen(unit->OnDie, [this](engine::GameObject* obj, engine::Vec2 force) { UnitBase_OnDie(obj, force); });
  // Data that asks for a stagger armour gets the default one when the template has none;
  // added after this reaction subscribed, so a hit is judged on the armour it met.
  if (unit->unitData && unit->unitData->hasStaggerResistBar && !GetComponent<Character_StaggerBar>())
    gameObject().AddComponent<Character_StaggerBar>();
  // Every fighter shows when it cannot be hurt (it blinks while down or protected).
  if (!GetComponent<Character_InvulnerableMask>()) gameObject().AddComponent<Character_InvulnerableMask>();
}

void Character_TakeHit::SetStaggerResistance(float value) { SetOwnStaggerResistance(*this, value); }

// A plain normal hit must give strictly more stagger than the resistance: 0.5 against 0.3 passes,
// 0.3 against 0.3 does not. Skill hits and knock-down hits ignore the amounts and depend on the
// resist flags alone.
bool Character_TakeHit::CheckStaggerPass(const Hit& hit) const {
  switch (hit.hitType) {
    case AttackType::Normal:
      return hit.isKnockdownHit ? !isStaggerKnockdownNormalResist : staggerResistance < hit.staggerGive;
    case AttackType::Skill:
      return hit.isKnockdownHit ? !isStaggerKnockdownSkillResist : !isStaggerSkillHitResist;
  }
  return false;
}

// True means the knock-down goes through. For a knock-down hit this tests the same flags as
// CheckStaggerPass, so one that gets through here has already been staggered and raises OnHit
// before OnKnockdown.
bool Character_TakeHit::CheckKnockResistance(const Hit& hit) const {
  if (!hit.isKnockdownHit) return false;
  switch (hit.hitType) {
    case AttackType::Normal: return !isStaggerKnockdownNormalResist;
    case AttackType::Skill: return !isStaggerKnockdownSkillResist;
  }
  return false;
}

void Character_TakeHit::UnitBase_OnTakeHit(const Hit& hitValue, engine::GameObject*) {
  CharacterMainController* hub = mainControll.Get();
  // The number is tinted with the attacker's colour so the player reads who hit whom.
  engine::Color color = engine::Color::Yellow();
  // Yellow stays when the source is gone or has no unit data.
  if (engine::GameObject* source = hitValue.hitSource.Get())
    if (auto* attacker = source->GetComponent<UnitBase>(); attacker && attacker->unitData)
      color = attacker->unitData->unitColorCode;
  if (hub) hub->CallFx("damage_hit", transform().position(), hitValue.amount, color);
  if (hub && hub->audioChar) hub->audioChar->PlayRandomClip("Hitted");

  if (CheckStaggerPass(hitValue)) ApplyStagger(hitValue);

  if (hub && hub->rb) {
    // Clearing the velocity first makes the push independent of how the fighter was moving. It is
    // applied even when the stagger was resisted.
    hub->rb->SetVelocity({});
    hub->rb->AddForce(hitValue.force, engine::ForceMode2D::Impulse);
  }

  if (CheckKnockResistance(hitValue)) ApplyKnockdown(hitValue);
}

void Character_TakeHit::BreakOffActions() {
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  Stats* stats = hub->stats.Get();
  if (stats) stats->isAction = false;
  if (CharacterCombat* combat = hub->combat.Get()) {
    combat->HitLongFrameInitialize(false);
    combat->SlamAttack(false);
  }
  if (stats) {
    stats->atkCounter = 0;
    stats->isAttacking = false;
    stats->isJumping = false;
  }
  if (hub->move) hub->move->flagJumpWall = false;
  // A fighter interrupted in the air falls with normal gravity again.
  if (hub->rb) hub->rb->SetGravityScale(1.0f);
  hub->ResetStats(true, true, true, true, true, true);
  if (hub->combat) hub->combat->TargetLost();
}

void Character_TakeHit::ApplyStagger(const Hit& hit) {
  BreakOffActions();
  knockdownHitCount += 1;
  // A knock-down hit of intensity 3 or more sets no recovery time, yet it still breaks off the
  // actions, is counted and raises OnHit.
  if (!hit.isKnockdownHit || hit.intensity < 3.0f) {
    // A new stagger replaces what is left of the old one; it never stacks.
    float d = hit.staggerGive - staggerResistance;
    // Hits that passed on flags alone can give less than the resistance, such as 0.2 against 0.5;
    // they leave a running recovery untouched.
    if (d > 0.0f) {
      timeToRecovery = d;
      // At once, not on this component's next frame: a hub that runs first would start an
      // attack pressed during the hit as if the stagger had not happened.
      if (UnitBase* unit = unitBase.Get()) unit->isHitted = true;
    }
  }
  OnHit.Invoke(hit);
}

void Character_TakeHit::ApplyKnockdown(const Hit& hit) {
  BreakOffActions();
  OnKnockdown.Invoke(hit);
}

void Character_TakeHit::Update() {
  CharacterMainController* hub = mainControll.Get();
  UnitBase* unit = unitBase.Get();
  if (!unit) return;
  Stats* stats = hub ? hub->stats.Get() : nullptr;
  if (timeToRecovery > 0.0f) {
    if (stats) {
      stats->atkCounter = 0;
      stats->isAction = false;
      stats->isUsingSkill = false;
    }
    unit->isHitted = true;
    timeToRecovery -= engine::Time::deltaTime();
    // A knock-down ends the recovery early. isHitted stays true for this frame and is cleared by
    // the other branch on the next Update.
    if (unit->isKnockdown) timeToRecovery = 0.0f;
  } else {
    timeToRecovery = 0.0f;
    unit->isHitted = false;
  }
  if (stats && stats->onGround) stats->isInputJumping = false;
  if (hub && !unit->isAlive) DeadBodyUpkeep();
}

// Runs on each Update after death. It needs both the hub and the unit, which Update has checked
// before calling.
void Character_TakeHit::DeadBodyUpkeep() {
  CharacterMainController* hub = mainControll.Get();
  UnitBase* unit = unitBase.Get();
  engine::Rigidbody2D* rb = hub->rb.Get();
  // A mob's body falls out of the level; a boss stays lying on the floor.
  bool boss = unit->type == UnitType::bos;
  // Skips colliders that are already off, so repeated calls change nothing.
  auto off = [](engine::Collider2D* c) {
    if (c && c->enabled()) c->SetEnabled(false);
  };
  if (!boss) off(hub->groundCollider.Get());
  off(hub->mainCollider.Get());
  off(hub->unitCollider.Get());
  if (rb && rb->gravityScale() != 1.0f) rb->SetGravityScale(1.0f);
  // A slow tumble the eye can follow, not a blur.
  if (rb && std::fabs(rb->angularVelocity()) > kTumbleSpin)
    rb->SetAngularVelocity(std::copysign(kTumbleSpin, rb->angularVelocity()));
  // On the floor the body stops and is laid back to zero rotation, which ends the tumble.
  if (hub->stats && hub->stats->onGround) {
    if (rb) rb->SetVelocity({});
    transform().SetRotation(0.0f);
  }
}

// Adds up the death kicks, caps the resulting velocity and then sets the body spinning. Without a
// rigidbody nothing happens.
void Character_TakeHit::Torque(engine::Vec2 force) {
  CharacterMainController* hub = mainControll.Get();
  engine::Rigidbody2D* rb = hub ? hub->rb.Get() : nullptr;
  if (!rb) return;
  rb->AddForce({0.0f, 50.0f}, engine::ForceMode2D::Impulse);
  if (rb->velocity().Length() < 55.0f) rb->AddForce(rb->velocity() / 1.5f, engine::ForceMode2D::Impulse);
  // A blow with little lift gets extra: force.y of 4 adds 18 upward, while 10 or more adds
  // nothing.
  if (force.y < 10.0f) rb->AddForce({0.0f, std::fabs((force.y - 10.0f) * 3.0f)}, engine::ForceMode2D::Impulse);
  // The kicks were tuned for heavier bodies: on a 1 kg fighter they send it over 100 m up
  // and far off screen. Keep their direction but cap the speeds, so the body rises a few
  // metres, tumbles where the fight was, and only then drops.
  engine::Vec2 v = rb->velocity();
  float fall = std::fabs(engine::Physics::settings().gravity.y * rb->gravityScale());
  // From v² = 2gh, the launch speed that peaks at kTumbleRise. With a fall of 10 this is the
  // square root of 50, about 7.1 m/s.
  float maxRise = std::sqrt(2.0f * fall * kTumbleRise);
  v.y = std::clamp(v.y, -maxRise, maxRise);
  v.x = std::clamp(v.x, -kTumbleDrift, kTumbleDrift);
  rb->SetVelocity(v);
  // The freeze must be lifted before the torque, or the body could not turn.
  rb->SetFreezeRotation(false);
  v = rb->velocity();
  // Never weaker than 500 and always negative, so the spin direction does not depend on the flight
  // direction. DeadBodyUpkeep limits the speed afterwards.
  rb->AddTorque(-std::max(500.0f, v.x * v.y));
}

void Character_TakeHit::UnitBase_OnDie(engine::GameObject* unitObject, engine::Vec2 force) {
  CharacterMainController* hub = mainControll.Get();
  UnitBase* unit = unitBase.Get();
  if (!isNotRollingInDeath) Torque(force);
  // From here on Update runs DeadBodyUpkeep.
  if (unit) unit->isAlive = false;
  if (hub) {
    if (hub->mainCollider) hub->mainCollider->SetEnabled(false);
    if (hub->unitCollider) hub->unitCollider->SetEnabled(false);
    if (CharacterCounter::instance) CharacterCounter::instance->CharacterUnRegister(hub);
  }
  Character_Audio* audio = hub ? hub->audioChar.Get() : nullptr;
  if (fxJunkDestroy) {
    if (audio) audio->PlayRandomClip("Die");
    if (!isNotExplosionPhysics && EffectPooler::instance) {
      if (engine::GameObject* burst = EffectPooler::instance->Generate(fxJunkDestroy->name(), transform().position())) {
        // The pieces fly off with the killing blow.
        for (auto* piece : burst->GetComponentsInChildren<engine::Rigidbody2D>())
          piece->AddForce(force, engine::ForceMode2D::Impulse);
      }
    }
    // The pieces replace the body, so it is hidden at once; the delayed Destroy below still
    // removes it.
    gameObject().SetActive(false);
  } else {
    int clip = 0;
    // Bosses keep clip 0. For others a draw of 0.8 picks clip 1, 0.3 picks clip 2, and only 0.05
    // or less picks clip 0.
    if (!unit || unit->type != UnitType::bos) {
      float v = engine::Random::value();
      clip = v > 0.5f ? 1 : (v > 0.05f ? 2 : 0);
    }
    if (audio) audio->Play("Die", clip);
  }
  // Either flag alone keeps OnDie from being raised, so listeners cannot count on it for such
  // fighters.
  if (!isNotExplosionPhysics && !isNotRollingInDeath) OnDie.Invoke(unitObject);
  Destroy(&gameObject(), kRemoveDelay);
}

void Character_TakeHit::Describe(engine::Fields<Character_TakeHit>& f) {
  f.Field("mainControll", &Character_TakeHit::mainControll)
      .Field("unitBase", &Character_TakeHit::unitBase)
      .Field("fxJunkDestroy", &Character_TakeHit::fxJunkDestroy)
      .Field("isNotRollingInDeath", &Character_TakeHit::isNotRollingInDeath)
      .Field("isNotExplosionPhysics", &Character_TakeHit::isNotExplosionPhysics)
      .Field("staggerResistance", &Character_TakeHit::staggerResistance).Range(0, engine::Limits::kCount)
      .Field("isStaggerSkillHitResist", &Character_TakeHit::isStaggerSkillHitResist)
      .Field("isStaggerKnockdownNormalResist", &Character_TakeHit::isStaggerKnockdownNormalResist)
      .Field("isStaggerKnockdownSkillResist", &Character_TakeHit::isStaggerKnockdownSkillResist)
      .Field("knockdownHitTreshold", &Character_TakeHit::knockdownHitTreshold).Range(0, engine::Limits::kCount);
}

SIDEBRAWL_COMPONENT(Character_TakeHit);

}  // namespace game
