#include "game/character/AnimationTakeEvent.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/BattleState.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/Character_TakeHit.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"
#include "game/units/Facing.h"

namespace game {

namespace {
constexpr float kKnockedDownSettle = 0.1f;       // seconds before a knocked-down fighter counts as lying
constexpr float kGetUpInvulnerability = 0.5f;    // seconds of full invulnerability after getting up
constexpr float kAttackGravityGround = 0.2f;     // a grounded attack floats a little on its dash
// A knocked-down body that has stopped moving has landed, whatever holds it: the lip of a
// hole the ground probe does not reach, another body, a prop.
constexpr float kLyingStillSpeed = 0.1f;         // m/s
constexpr float kLyingStillToGetUp = 0.3f;       // seconds
// Only the wake-up clip's event ends a knock-down. A state that takes over before it (a stun
// taken with the blow, a hurt) would leave the fighter lying in its flags for good, so a
// wake-up that has not ended this long after it began (a stun's own time not counted) ends
// here. The shipped wake-up ends at 0.65 s.
constexpr float kWakeUpLimit = 1.0f;             // seconds
}  // namespace

void AnimationTakeEvent::Describe(engine::Fields<AnimationTakeEvent>& f) {
  f.Field("isAnimationMoveSetFromOutsideVelocity", &AnimationTakeEvent::isAnimationMoveSetFromOutsideVelocity)
      .Field("stunFx", &AnimationTakeEvent::stunFx)
      .Field("stunColor", &AnimationTakeEvent::stunColor)
      .Field("isBoosterAlwaysOn", &AnimationTakeEvent::isBoosterAlwaysOn)
      .Field("audioBooster", &AnimationTakeEvent::audioBooster);
}

void AnimationTakeEvent::Awake() {
  mainControll = GetComponentInParent<CharacterMainController>(true);
  anim = GetComponent<engine::Animator>();
}

void AnimationTakeEvent::Start() {
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  engine::Animator* a = anim.Get();
  UnitBase* unit = hub->unitBase.Get();
  // Only a multiplier above 1 is applied; at 1 or below the Animator keeps the speed it already
  // has.
  if (a && unit && unit->unitData && unit->unitData->animatorMultiplier > 1.0f) a->speed = unit->unitData->animatorMultiplier;
  if (FighterSelfEffects* fx = stunFx.Get()) fx->StunDeActivate();

  if (CharacterMovement* mv = hub->move.Get()) Listen(mv->OnJumpCharge, [this] { Move_OnJumpCharge(); });
  if (CharacterCombat* c = hub->combat.Get()) {
    Listen(c->OnStartAttack, [this] { Combat_OnStartAttack(); });
    Listen(c->OnCombo, [this] { Combat_OnCombo(); });
    Listen(c->OnAim, [this](float d) { Combat_OnAim(d); });
    Listen(c->OnTargetFound, [this](float d) { Combat_OnTargetFound(d); });
    Listen(c->OnTargetLost, [this](float d) { Combat_OnTargetLost(d); });
  }
  if (Character_TakeHit* t = hub->takeHit.Get()) {
    Listen(t->OnHit, [this](const Hit& h) { UnitBase_OnTakeHit(h); });
    Listen(t->OnKnockdown, [this](const Hit& h) { Hit_OnKnockdown(h); });
    Listen(t->OnDie, [this](engine::GameObject* o) { Hit_OnDie(o); });
  }
}

void AnimationTakeEvent::Update() {
  CharacterMainController* hub = mainControll.Get();
  engine::Animator* a = anim.Get();
  if (!hub || !a) return;
  UnitBase* unit = hub->unitBase.Get();
  Stats* st = hub->stats.Get();
  if (!unit || !st) return;

  FighterSelfEffects* fx = stunFx.Get();
  if (fx) {
    fx->BuffReduceDamageActive(unit->isStatusDamageReduction);
    fx->BuffDamageIncrease(unit->isStatusDamageIncrease != 0.0f);
  }
  if (unit->isStatusStun) {
    a->SetBool("IsStunned", true);
    a->SetBool("IsHurt", true);
    hub->SetGravityScale(1.0f);
    if (fx) fx->StunActivate(false);
    isStun = true;
  } else {
    a->SetBool("IsStunned", false);
    a->SetBool("IsHurt", false);
    if (fx) fx->StunDeActivate();
    isStun = false;
  }
  a->SetBool("IsHurt", unit->isHitted);

  const bool onGround = hub->CekStatusCanUse(SkillType::OnGround);
  engine::Rigidbody2D* rb = hub->body();
  const engine::Vec2 v = rb ? rb->velocity() : engine::Vec2{};
  if (isKnockedDown) {
    a->SetBool("IsHurt", true);
    lyingStillFor = v.Length() < kLyingStillSpeed ? lyingStillFor + engine::Time::deltaTime() : 0.0f;
    // Wake up only once landed, however high the blow sent the fighter.
    if (onGround || lyingStillFor >= kLyingStillToGetUp) {
      lyingStillFor = 0.0f;
      SetUnitColliderEnabled(true);
      isKnockedDown = false;
      a->SetBool("IsKnockedDown", false);
      a->SetTrigger("WakeUp");
      wakingFor_ = 0.0f;
      waking_ = true;
    }
  }
  if (waking_ && !unit->isKnockdown) waking_ = false;
  if (waking_ && !unit->isStatusStun && !BattleState::IsTimeStopped()) {
    wakingFor_ += engine::Time::deltaTime();
    if (wakingFor_ > kWakeUpLimit) FinishKnockdown();
  }

  if (!isAnimationMoveSetFromOutsideVelocity && !hub->isSimulated) {
    // On the ground the walk cycle only needs the pace; in the air and while backing
    // off in a block the clip needs to know forwards from backwards.
    float xSpeed = (onGround && !unit->isBlocking) ? std::fabs(v.x) : v.x * FacingOf(*hub);
    a->SetFloat("xSpeed", xSpeed);
    a->SetBool("IsMove", st->isMove);
  }
  a->SetInteger("JoyStickIndex", hub->joyStickIndex);
  a->SetFloat("ySpeed", v.y);
  a->SetBool("OnGround", onGround);
  a->SetBool("OnWall", hub->CekStatusCanUse(SkillType::canOnWall));
  if (!(unit->unitFaction == Faction::enemy && st->isUsingSkill)) a->SetBool("IsBlocking", unit->isBlocking);
  jumpFlag = !onGround;

  if (engine::GameObject* booster = audioBooster.Get()) {
    bool on = false;
    if (CheckBoosterOn()) on = isBoosterAlwaysOn ? (st->isMove || jumpFlag) : jumpFlag;
    if (booster->activeSelf() != on) booster->SetActive(on);
  }
}

bool AnimationTakeEvent::CheckBoosterOn() const {
  CharacterMainController* hub = mainControll.Get();
  UnitBase* unit = hub ? hub->unitBase.Get() : nullptr;
  Stats* st = hub ? hub->stats.Get() : nullptr;
  if (!unit || !st) return false;
  // Any one of death, stun, ultimate or knock-down silences the booster, even one that is marked
  // as always on.
  return unit->isAlive && !unit->isStatusStun && !st->isUltimate && !unit->isKnockdown;
}

void AnimationTakeEvent::SetUnitColliderEnabled(bool enabled) {
  if (CharacterMainController* hub = mainControll.Get())
    if (engine::Collider2D* c = hub->unitCollider.Get()) c->SetEnabled(enabled);
}

void AnimationTakeEvent::Move_OnJumpCharge() {
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  // The body is brought to rest first, so the push from the clip's "Jump" event does not have to
  // fight an earlier fall.
  if (engine::Rigidbody2D* rb = hub->body()) rb->SetVelocity({0.0f, 0.0f});
  if (engine::Animator* a = anim.Get()) {
    // The parameter counts from zero: a currentJumpCount of 1 gives 0, and 2 gives 1.
    if (CharacterMovement* mv = hub->move.Get()) a->SetFloat("JumpCount", static_cast<float>(mv->currentJumpCount - 1));
    a->SetTrigger("Jump");
  }
}

void AnimationTakeEvent::AttackStarted() {
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  Stats* st = hub->stats.Get();
  hub->SetGravityScale(st && st->isFlying ? 0.0f : kAttackGravityGround);
  if (st) st->isAction = true;
  if (CharacterCombat* c = hub->combat.Get()) c->ComboEventSeen();
  // The attack has really started: the buffered press is spent.
  hub->actionQueue.clear();
  if (engine::Animator* a = anim.Get()) a->SetTrigger("Attack");
}

void AnimationTakeEvent::Combat_OnStartAttack() { AttackStarted(); }

void AnimationTakeEvent::Combat_OnCombo() { AttackStarted(); }

float AnimationTakeEvent::FacingCorrectedIntensity(float intensity, float facingScale) {
  // The incoming sign carries the attacker's facing, so the result tells whether the two fighters
  // face each other. A blow of 1 from an attacker facing right gives -1 on a fighter who also
  // faces right, and 1 on one who faces left. A blow of -1 on a fighter facing right gives 1. The
  // comparisons are exact, so facingScale has to be exactly 1 to count as right.
  const bool facesRight = facingScale == 1.0f;
  if (intensity == 1.0f) return facesRight ? -1.0f : 1.0f;
  if (intensity == 3.0f) return facesRight ? -3.0f : 3.0f;
  return facesRight ? 1.0f : -1.0f;
}

void AnimationTakeEvent::UnitBase_OnTakeHit(const Hit& hitValue) {
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  // A hit breaks a sniper's aim, and TargetLost refills the aiming time, so the next aim starts
  // from the full duration.
  if (hub->stats && hub->stats->isSniper)
    if (CharacterCombat* c = hub->combat.Get()) c->TargetLost();
  if (engine::Animator* a = anim.Get()) {
    a->SetFloat("HitIntensity", FacingCorrectedIntensity(hitValue.intensity, FacingOf(*hub)));
    a->SetFloat("HitDirection", hitValue.direction);
    a->SetTrigger("TakeHit");
  }
}

void AnimationTakeEvent::Hit_OnKnockdown(const Hit&) {
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  SetUnitColliderEnabled(false);
  hub->SetGravityScale(1.0f);
  if (hub->unitBase) hub->unitBase->isKnockdown = true;
  waking_ = false;
  if (isActiveAndEnabled()) StartCoroutine(WaitForKnockedDown());
}

void AnimationTakeEvent::FinishKnockdown() {
  waking_ = false;
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  if (UnitBase* unit = hub->unitBase.Get()) unit->isKnockdown = false;
  if (engine::Animator* a = anim.Get()) a->SetBool("IsHurt", false);
  if (engine::Collider2D* c = hub->unitCollider.Get()) c->SetEnabled(true);
  if (isActiveAndEnabled()) StartCoroutine(InvulnerableFinishAfterKnockDown());
}

void AnimationTakeEvent::Hit_OnDie(engine::GameObject*) {
  if (engine::Animator* a = anim.Get()) a->SetBool("IsDead", true);
}

void AnimationTakeEvent::Combat_OnAim(float aimDir) {
  if (engine::Animator* a = anim.Get()) a->SetFloat("AimDirection", aimDir);
}

void AnimationTakeEvent::Combat_OnTargetFound(float) {
  engine::Log::Debug("On AIM");
  // The angle passed in is not used here; Combat_OnAim supplies it on each aiming frame.
  if (engine::Animator* a = anim.Get()) a->SetBool("IsAiming", true);
}

void AnimationTakeEvent::Combat_OnTargetLost(float) {
  if (engine::Animator* a = anim.Get()) a->SetBool("IsAiming", false);
}

void AnimationTakeEvent::SetAimDirection(bool isAiming, float direction) {
  if (engine::Animator* a = anim.Get()) {
    a->SetBool("IsAiming", isAiming);
    a->SetFloat("AimDirection", direction);
  }
}

engine::Routine AnimationTakeEvent::WaitForKnockedDown() {
  // On the frame of the blow the fighter may still touch the ground. Without this wait Update
  // would take that for the landing and wake the fighter at once.
  co_await engine::WaitForSeconds{kKnockedDownSettle};
  isKnockedDown = true;
  if (engine::Animator* a = anim.Get()) a->SetBool("IsKnockedDown", true);
}

engine::Routine AnimationTakeEvent::InvulnerableFinishAfterKnockDown() {
  CharacterMainController* hub = mainControll.Get();
  // The unit is held by Ref and tested again after the wait, since it may be gone by the time the
  // half second is over.
  engine::Ref<UnitBase> unit = hub ? hub->unitBase : engine::Ref<UnitBase>();
  if (unit) unit->isFullInvulnerable = true;
  co_await engine::WaitForSeconds{kGetUpInvulnerability};
  if (unit) unit->isFullInvulnerable = false;
}

SIDEBRAWL_COMPONENT(AnimationTakeEvent);

}  // namespace game
