#include "game/character/AnimationEvent.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/AnimationTakeEvent.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/props/EffectPooler.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"
#include "game/units/Facing.h"

namespace game {

namespace {

// The events by which an attack clip paces its combo.
bool IsComboEvent(std::string_view name) {
  for (std::string_view e : {"Hit", "OpenCombo", "ResetCombo", "ForceForward", "ForceDown", "LaunchBullet",
                             "LaunchBulletKnockHit", "HitStart", "HitFinish", "Slam"})
    if (name == e) return true;
  return false;
}

}  // namespace

void AnimationEvent::Awake() {
  anim = GetComponent<engine::Animator>();
  mainControll = GetComponentInParent<CharacterMainController>(true);
}

void AnimationEvent::Start() {
  if (engine::Animator* a = anim.Get())
    Listen(a->OnEvent("Action"), [this](const engine::AnimationEvent& e) { Action(e.stringParameter); });
}

void AnimationEvent::SpawnJumpEffect() {
  // Action returns early on a null hub and is the only caller, so the hub is used unchecked here
  // and in ResetCombo.
  CharacterMainController* hub = mainControll.Get();
  UnitBase* unit = hub->unitBase.Get();
  if (unit && (unit->isKnockdown || unit->isStatusStun)) return;
  // The hub's own pool goes before the shared instance; with neither, the jump simply has no
  // effect.
  EffectPooler* pool = hub->fxPool ? hub->fxPool.Get() : EffectPooler::instance;
  if (!pool) return;
  CharacterMovement* mv = hub->move.Get();
  engine::Transform* at = mv ? mv->fxJumpSpawnPos.Get() : nullptr;
  pool->Generate("effect_jump", at ? at->position() : hub->transform().position());
}

void AnimationEvent::ResetCombo() {
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  if (CharacterCombat* combat = hub->combat.Get()) {
    combat->EndCombo();
    return;
  }
  // A fighter without a combat component still drops what a combo would hold.
  if (engine::Animator* a = anim.Get()) a->ResetTrigger("Attack");
  hub->ResetFlying();
  hub->actionQueue.clear();
  hub->SetGravityScale(1.0f);
  if (Stats* st = hub->stats.Get()) {
    st->isAttacking = false;
    st->isAction = false;
    st->atkCounter = 0;
    st->isUsingSkill = false;
  }
}

void AnimationEvent::Action(std::string_view actionName) {
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  Stats* st = hub->stats.Get();
  CharacterCombat* combat = hub->combat.Get();
  CharacterMovement* mv = hub->move.Get();
  UnitBase* unit = hub->unitBase.Get();
  const float facing = FacingOf(*hub);
  if (combat && IsComboEvent(actionName)) combat->ComboEventSeen();

  if (actionName == "Hit") {
    if (!st || !combat) return;
    // The last step of the combo knocks down.
    const size_t steps = combat->latestComboIsAirAtk ? st->forceAir.size() : st->forceGround.size();
    combat->HitAttack(st->atkCounter >= static_cast<int>(steps) - 1);
    st->atkCounter += 1;
  } else if (actionName == "OpenCombo") {
    if (st) st->isAction = false;
    if (combat) combat->isOpenCombo = true;
  } else if (actionName == "ResetCombo") {
    ResetCombo();
  } else if (actionName == "ForceForward") {
    if (combat) combat->Lerp();
  } else if (actionName == "ForceDown") {
    if (combat) combat->ForceDown();
  } else if (actionName == "LaunchBullet") {
    if (combat) combat->LaunchBullet(false);
  } else if (actionName == "LaunchBulletKnockHit") {
    if (combat) combat->LaunchBullet(true);
  } else if (actionName == "HitStart") {
    if (combat) combat->HitLongFrameInitialize(true);
  } else if (actionName == "HitFinish") {
    if (combat) {
      combat->HitLongFrameInitialize(false);
      combat->SlamAttack(false);
    }
  } else if (actionName == "Slam") {
    if (engine::Rigidbody2D* rb = hub->body(); rb && mv)
      rb->AddForce({0.0f, -mv->slamForce}, engine::ForceMode2D::Impulse);
    if (combat) combat->SlamAttack(true);
  } else if (actionName == "Jump") {
    if (mv) mv->JumpAnimCharge(facing);
    SpawnJumpEffect();
  } else if (actionName == "JumpWall") {
    hub->isJumpWall = false;
    hub->SetGravityScale(1.0f);
    SpawnJumpEffect();
    if (mv) mv->JumpAnimChargeWall(facing);
  } else if (actionName == "PreJumpWall") {
    hub->SetGravityScale(0.0f);
    hub->isJumpWall = true;
  } else if (actionName == "JumpDone") {
    if (engine::Animator* a = anim.Get()) a->ResetTrigger("Jump");
    if (st) st->isJumping = false;
    if (mv) mv->flagJumpWall = false;
  } else if (actionName == "StickOnWall") {
    if (st) st->isStickOnWall = true;
  } else if (actionName == "KnockdownFinish") {
    if (auto* bridge = GetComponent<AnimationTakeEvent>()) {
      bridge->FinishKnockdown();
      return;
    }
    if (unit) unit->isKnockdown = false;
    if (engine::Animator* a = anim.Get()) a->SetBool("IsHurt", false);
    if (engine::Collider2D* c = hub->unitCollider.Get()) c->SetEnabled(true);
  }
}

SIDEBRAWL_COMPONENT(AnimationEvent);

}  // namespace game
