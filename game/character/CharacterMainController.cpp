#include "game/character/CharacterMainController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/battle/BattleState.h"
#include "game/character/AnimationTakeEvent.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterSkill.h"
#include "game/character/Character_Audio.h"
#include "game/character/Character_TakeHit.h"
#include "game/character/GroundChecker.h"
#include "game/props/EffectPooler.h"
#include "game/units/CharacterBase.h"
#include "game/units/CharacterCounter.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"
#include "game/units/Facing.h"

namespace game {

void CharacterMainController::Describe(engine::Fields<CharacterMainController>& f) {
  f.Field("isJumpWithCharge", &CharacterMainController::isJumpWithCharge)
      .Field("jumpWallDetection", &CharacterMainController::jumpWallDetection).Range(0, engine::Limits::kDistance)
      .Field("jumpCooldown", &CharacterMainController::jumpCooldown).Range(0, engine::Limits::kDuration)
      .Field("unitCollider", &CharacterMainController::unitCollider)
      .Field("groundCollider", &CharacterMainController::groundCollider);
}

void CharacterMainController::Awake() {
  audioChar = GetComponent<Character_Audio>();
  charBase = GetComponent<CharacterBase>();
  stats = GetComponent<Stats>();
  move = GetComponent<CharacterMovement>();
  combat = GetComponent<CharacterCombat>();
  skill = GetComponent<CharacterSkill>();
  takeHit = GetComponent<Character_TakeHit>();
  groundCheck = GetComponent<GroundChecker>();
  rb = GetComponent<engine::Rigidbody2D>();
  mainCollider = GetComponent<engine::Collider2D>();
  unitBase = GetComponent<UnitBase>();
}

void CharacterMainController::Start() {
  fxPool = EffectPooler::instance;
  // Registered a moment after start, so the registry's listeners that subscribe before
  // the first frame see every fighter present when the scene begins.
  Invoke("DelayRegist", 0.01f, [this] { DelayRegist(); });
  Listen(UseSkillA, [this] { ResetSkillActionQueue(); });
  Listen(UseSkillD, [this] { ResetSkillActionQueue(); });
  Listen(UseSkillU, [this] { ResetSkillActionQueue(); });
  SetUnitColliderLayer();
  FollowLayerWithFeet();
}

void CharacterMainController::FollowLayerWithFeet() {
  // The feet sit on a child so the body and unit colliders can stand clear of the floor
  // and leave all the grip to them; on the fighter's own layer they meet the floor and
  // walls but never another fighter.
  engine::Collider2D* feet = groundCollider.Get();
  if (feet && &feet->gameObject() != &gameObject() && feet->gameObject().layer() != gameObject().layer())
    feet->gameObject().SetLayer(gameObject().layer());
}

void CharacterMainController::SetUnitColliderLayer() {
  UnitBase* unit = unitBase.Get();
  engine::Collider2D* col = unitCollider.Get();
  if (!unit || !col) return;
  const bool passThrough = stats && stats->passThroughAlly;
  const bool enemy = unit->unitFaction == Faction::enemy;
  const char* layer = nullptr;
  switch (unit->type) {
    case UnitType::bos: layer = enemy ? "EnemyCollider" : "PlayerCollider"; break;
    case UnitType::mob:
    case UnitType::elite:
      if (enemy) layer = passThrough ? "EnemyCollider" : "EnemyMobCollider";
      else layer = passThrough ? "PlayerCollider" : "PlayerMobCollider";
      break;
    default: break;
  }
  if (!layer) return;
  int index = engine::Layers::NameToLayer(layer);
  if (index < 0) {
    engine::Log::Warn("{}: no collision layer \"{}\" for the unit collider", gameObject().name(), layer);
    return;
  }
  col->gameObject().SetLayer(index);
}

void CharacterMainController::Update() {
  Stats* st = stats.Get();
  UnitBase* unit = unitBase.Get();
  if (!st || !unit) return;

  if (isSimulated) st->isInputJumping = false;
  FollowLayerWithFeet();
  if (GroundChecker* ground = groundCheck.Get()) {
    st->onGround = ground->GroundDetector();
    ground->isOnWall = ground->OnWallDetector();
  }
  if (BattleState::IsOver() || isSimulated || BattleState::IsTimeStopped()) return;

  if (currentJumpCooldown > 0.0f) {
    currentJumpCooldown -= engine::Time::deltaTime();
    isJumpCooldown = true;
  } else {
    currentJumpCooldown = 0.0f;
    isJumpCooldown = false;
  }

  // An attack press stays queued until the attack really starts (the animation bridge
  // clears it), so a press during a hit recovery or a running step is not lost.
  if (actionQueue == kNormalAttack) {
    if (CharacterCombat* c = combat.Get()) c->AtkButton_OnAttack();
  }
  // A refused skill is dropped, not retried: a late skill would surprise the player.
  if (actionQueue == kSkillD) {
    if (CekStatusCanUse(SkillType::SkillD)) UseSkillD();
    else actionQueue.clear();
  } else if (actionQueue == kSkillA) {
    if (CekStatusCanUse(SkillType::SkillA)) UseSkillA();
    else actionQueue.clear();
  } else if (actionQueue == kSkillU) {
    if (CekStatusCanUse(SkillType::SkillU)) UseSkillU();
    else actionQueue.clear();
  }

  CharacterMovement* mv = move.Get();
  if (!st->onGround) {
    if (mv) mv->flagFallThroughPlatform = true;
    unit->isBlocking = false;  // no blocking in the air
  } else if (!st->isInputJumping && !st->isJumping) {
    if (mv) mv->currentJumpCount = 0;
    // A wall jump whose clip was cut off (a hit between "PreJumpWall" and "JumpWall",
    // or no "JumpDone") ends at the latest on landing; left set it would forbid walking
    // and further wall jumps for good.
    isJumpWall = false;
    if (mv) mv->flagJumpWall = false;
  }

  if (unit->isKnockdown) {
    st->isMove = false;
    actionQueue.clear();
    if (mv) mv->flagFlying = false;
    SetGravityScale(1.0f);
  }

  engine::Rigidbody2D* body = rb.Get();
  const engine::Vec2 v = body ? body->velocity() : engine::Vec2{};
  if (!unit->isAlive && st->onGround && v.y < 0.1f) {
    // The corpse stops rolling.
    transform().SetRotation(0.0f);
    if (body) body->SetFreezeRotation(true);
  }
  if (st->isInputJumping && v.y < -1.0f) st->isInputJumping = false;
  if (v.x > 0.001f || v.x < -0.001f || st->onGround) st->isStickOnWall = false;
  if (unit->isKnockdown && (st->isMove || st->isAttacking)) unit->isKnockdown = false;
}

void CharacterMainController::Move(float direction) {
  if (BattleState::IsOver() || BattleState::IsTimeStopped()) return;
  if (CharacterMovement* mv = move.Get()) mv->Move(direction);
}

void CharacterMainController::Jump(float direction) {
  if (BattleState::IsOver() || isSimulated || BattleState::IsTimeStopped()) return;
  CharacterMovement* mv = move.Get();
  Stats* st = stats.Get();
  if (!mv || !st) return;
  if (!isJumpWithCharge) {
    mv->Jump(direction, st->canFly);
    return;
  }
  if (st->isStickOnWall) {
    // Clinging to a wall always gives the wall jump, whatever the count and cooldown.
    mv->currentJumpCount = 0;
    st->isJumping = true;
    st->isInputJumping = true;
    // A press while a wall jump is already under way starts nothing, and nothing would
    // ever clear the flag again: on the ground it forbids walking and attacking for good.
    CancelInvoke("ResetIsJumping");
    Invoke("ResetIsJumping", 1.0f, [this] { ResetIsJumping(); });
    mv->JumpCharge(direction, true);
    return;
  }
  if (!CekStatusCanUse(SkillType::jumpCharge)) return;
  currentJumpCooldown = jumpCooldown;
  st->isJumping = true;
  st->isInputJumping = true;
  // Safety net in case the clip never fires "JumpDone".
  Invoke("ResetIsJumping", 1.0f, [this] { ResetIsJumping(); });
  // A jump started in the air counts the ground jump it never made.
  if (!st->onGround && mv->currentJumpCount == 0) mv->currentJumpCount = 1;
  mv->currentJumpCount += 1;
  mv->JumpCharge(direction, false);
}

void CharacterMainController::Deffend(bool index) {
  CharacterMovement* mv = move.Get();
  if (!mv) return;
  if (BattleState::IsOver() || isSimulated) {
    mv->OnDeffend(false);
    return;
  }
  if (!BattleState::IsTimeStopped() && CekStatusCanUse(SkillType::HoldBlock)) mv->OnDeffend(index);
}

void CharacterMainController::ResetJoystick() {
  if (!stats) return;
  stats->isMove = false;
  CharacterMovement* mv = move.Get();
  if (mv) mv->flagFallThroughPlatform = false;
  if (stats->isFlying) {
    SetGravityScale(1.0f);
    if (mv) {
      mv->flagFlyingMove = false;
      mv->flagFlying = false;
    }
  }
  stats->isFlying = false;
}

void CharacterMainController::ResetMoveDeffendFlying() {
  ResetJoystick();
  if (unitBase) unitBase->isBlocking = false;
}

void CharacterMainController::ResetSkillActionQueue() {
  actionQueue.clear();
  if (unitBase) {
    unitBase->isBlocking = false;
    unitBase->isHitted = false;
  }
  if (takeHit) takeHit->timeToRecovery = 0.0f;
}

void CharacterMainController::ResetStats(bool isMove, bool actQueue) {
  if (isMove && stats) stats->isMove = false;
  if (actQueue) actionQueue.clear();
}

void CharacterMainController::ResetStats(bool gravity, bool blocking, bool attacking, bool isOpenCombo,
                                         bool triggerAttack, bool atkCounter) {
  if (gravity) SetGravityScale(1.0f);
  if (blocking && unitBase) unitBase->isBlocking = false;
  if (attacking && stats) stats->isAttacking = false;
  if (isOpenCombo && combat) combat->isOpenCombo = false;
  if (triggerAttack)
    if (engine::Animator* a = animator()) a->ResetTrigger("Attack");
  if (atkCounter && stats) stats->atkCounter = 0;
}

void CharacterMainController::ResetFlying() {
  if (CharacterMovement* mv = move.Get()) {
    mv->flagFlying = false;
    mv->flagFlyingMove = false;
  }
  if (stats) stats->isFlying = false;
}

void CharacterMainController::ResetIsJumping() {
  if (stats) stats->isJumping = false;
}

void CharacterMainController::ResetStickOnWall() {
  if (stats) stats->isStickOnWall = false;
}

engine::GameObject* CharacterMainController::GenerateFx(const std::string& name, engine::Vec2 pos,
                                                        float amountParameter, const engine::Color* colorCode) {
  EffectPooler* pool = fxPool ? fxPool.Get() : EffectPooler::instance;
  if (!pool) return nullptr;
  const bool damageNumber = name == "damage_hit";
  if (name == "damage_block") {
    pos.x += FacingOf(transform());
  } else if (damageNumber) {
    // Scattered so that numbers of a fast combo do not stack on one spot, and above the
    // feet, so that even the largest number never sinks into the street.
    pos.x += engine::Random::Range(-0.5f, 0.4f);
    pos.y += engine::Random::Range(0.7f, 1.8f);
    // A number landing right after another climbs a step above it, however the scatter fell;
    // a stack that grew to its height starts again from the scatter.
    const double now = engine::Time::time();
    const bool together = lastNumberAt_ >= 0.0 && now - lastNumberAt_ < kDamageNumberStackWindow;
    if (together && numbersStacked_ < kDamageNumberMaxStack) {
      ++numbersStacked_;
      pos.y = lastNumberY_ + kDamageNumberStackStep;
    } else {
      numbersStacked_ = 0;
    }
    lastNumberAt_ = now;
    lastNumberY_ = pos.y;
  }
  engine::GameObject* fx = pool->Generate(name, pos);
  if (fx && damageNumber && amountParameter >= 0.0f) {
    // A 50-point hit reads at the template's own size; bigger hits read bigger, within
    // bounds: an ultimate's 160 must not cover the screen, nor a 5 shrink to a speck.
    float s = engine::mathf::Clamp(amountParameter / 50.0f, kDamageNumberMinScale, kDamageNumberMaxScale);
    fx->transform().SetLocalScale({s, s});
  }
  if (fx && damageNumber && amountParameter >= 0.0f) {
    // The number itself shows the damage dealt, in the attacker's colour when given.
    if (auto* label = fx->GetComponentInChildren<engine::TextLabel>()) {
      label->text = std::to_string(static_cast<int>(std::lround(amountParameter)));
      if (colorCode) label->color = *colorCode;
    } else if (colorCode) {
      if (auto* sprite = fx->GetComponentInChildren<engine::SpriteRenderer>()) sprite->color = *colorCode;
    }
  } else if (fx && colorCode) {
    if (auto* sprite = fx->GetComponentInChildren<engine::SpriteRenderer>()) sprite->color = *colorCode;
  }
  return fx;
}

void CharacterMainController::CallFx(const std::string& name, engine::Vec2 pos) { GenerateFx(name, pos, -1.0f, nullptr); }

void CharacterMainController::CallFx(const std::string& name, engine::Vec2 pos, float amountParameter) {
  GenerateFx(name, pos, amountParameter, nullptr);
}

void CharacterMainController::CallFx(const std::string& name, engine::Vec2 pos, float amountParameter,
                                     engine::Color colorCode) {
  GenerateFx(name, pos, amountParameter, &colorCode);
}

bool CharacterMainController::IsReady() const { return BattleState::IsReady() && unitBase && unitBase->isAlive; }

bool CharacterMainController::IsFree() const {
  return unitBase && stats && !unitBase->isStatusStun && !unitBase->isKnockdown && !stats->isUsingSkill;
}

bool CharacterMainController::CekStatusCanUse(SkillType skillType) {
  UnitBase* u = unitBase.Get();
  Stats* s = stats.Get();
  if (!u || !s) return false;
  const bool ready = IsReady();
  const bool free = IsFree();
  const bool readyFree = ready && free;
  CharacterSkill* sk = skill.Get();
  CharacterMovement* mv = move.Get();
  GroundChecker* ground = groundCheck.Get();
  switch (skillType) {
    case SkillType::NormalAttack:
      return readyFree && !u->isHitted && (!combat || combat->currentBasicAttackCooldown <= 0.0f) && !s->isJumping;
    case SkillType::StartAttack: return readyFree && !u->isHitted && !s->isJumping;
    case SkillType::ComboAttack: return ready && s->isAttacking;
    case SkillType::Skill:
    case SkillType::StateCombat: return readyFree;
    case SkillType::SkillA: return readyFree && !u->isHitted && sk && sk->SkillUse(WhichSkill::SkillA);
    // Skill D is the way out of a hit recovery, so recovery does not forbid it.
    case SkillType::SkillD: return readyFree && sk && sk->SkillUse(WhichSkill::SkillD);
    case SkillType::SkillU: return readyFree && !u->isHitted && sk && sk->SkillUse(WhichSkill::SkillU);
    case SkillType::OnGround: return s->onGround;
    case SkillType::Move:
      return readyFree && !s->isAttacking && !u->isHitted && !s->isInputJumping && !s->isJumping && !isJumpWall;
    case SkillType::Blocking: return readyFree && !u->isBlocking && !s->isAttacking && !u->isHitted && s->onGround;
    case SkillType::HoldBlock: return readyFree && !s->isAttacking && !u->isHitted && s->onGround;
    case SkillType::TakeNormalDamage:
      return u->isAlive && !u->isFullInvulnerable && !u->isKnockdown && !u->isSemiInvulnerable;
    case SkillType::TakeSkillDamage:
    case SkillType::Targetable: return u->isAlive && !u->isFullInvulnerable && !u->isKnockdown;
    case SkillType::Jump: return readyFree && !s->isAttacking && !u->isHitted && !u->isBlocking;
    case SkillType::FallThroughPlatform:
      return readyFree && !s->isAttacking && !u->isHitted && !u->isBlocking && ground && ground->isPlatform;
    case SkillType::CanLerp: return s->isAttacking;
    case SkillType::jumpCharge:
      return readyFree && !s->isAttacking && !u->isHitted && !u->isBlocking && !s->isInputJumping && mv &&
             mv->currentJumpCount < mv->maxJumpCount && !isJumpCooldown;
    case SkillType::slam: return readyFree && !u->isHitted && !u->isBlocking;
    case SkillType::canOnWall: return readyFree && !u->isHitted && !u->isBlocking && ground && ground->isOnWall;
  }
  std::string_view name = engine::EnumName(skillType);
  std::string label = name == "?" ? std::to_string(static_cast<int>(skillType)) : std::string(name);
  engine::Log::Warn("Skill Type: {} TIDAK ADA!", label);
  return false;
}

void CharacterMainController::DelayRegist() {
  if (CharacterCounter* counter = CharacterCounter::instance) counter->CharacterRegister(static_cast<FighterHub*>(this));
}

void CharacterMainController::CancelActionsForStun() {
  if (engine::Animator* a = animator()) a->ResetTrigger("Attack");
  SetGravityScale(1.0f);
  actionQueue.clear();
}

void CharacterMainController::EnergySkillUAdd(float attackValue, float hittedSourceValue) {
  if (CharacterSkill* sk = skill.Get()) sk->EnergySkillUAdd(attackValue, hittedSourceValue);
}

engine::Rigidbody2D* CharacterMainController::body() const { return rb.Get(); }

void CharacterMainController::SetGravityScale(float scale) {
  if (engine::Rigidbody2D* b = rb.Get()) b->SetGravityScale(scale);
}


engine::Animator* CharacterMainController::animator() const {
  if (auto* bridge = GetComponentInChildren<AnimationTakeEvent>(true))
    if (engine::Animator* a = bridge->anim.Get()) return a;
  return GetComponentInChildren<engine::Animator>(true);
}

SIDEBRAWL_COMPONENT(CharacterMainController);

}  // namespace game
