#include "game/character/CharacterMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/CharacterMainController.h"
#include "game/character/GroundChecker.h"
#include "game/units/Stats.h"
#include "game/units/Facing.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {
constexpr float kBlockWalkSpeedLimit = 8.0f;  // m/s; a blocking fighter only creeps
constexpr float kFlatGroundVerticalTolerance = 0.1f;
constexpr float kFastFallForce = 200.0f;
constexpr float kFlyingDownForce = 25.0f;

engine::ForceMode2D kImpulse = engine::ForceMode2D::Impulse;

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
}  // namespace

void CharacterMovement::Describe(engine::Fields<CharacterMovement>& f) {
  f.Field("isCannotJump", &CharacterMovement::isCannotJump)
      .Field("isMovingHorizontal", &CharacterMovement::isMovingHorizontal)
      .Field("isMovingUp", &CharacterMovement::isMovingUp)
      .Field("moveSpeed", &CharacterMovement::moveSpeed).Range(0, engine::Limits::kSpeed)
      .Field("acceleration", &CharacterMovement::acceleration).Range(0, engine::Limits::kForce)
      .Field("slamForce", &CharacterMovement::slamForce).Range(-engine::Limits::kForce, engine::Limits::kForce)
      .Field("jumpForce", &CharacterMovement::jumpForce).Range(0, engine::Limits::kForce)
      .Field("maxJumpCount", &CharacterMovement::maxJumpCount).Range(0, 100)
      .Field("jumpTime", &CharacterMovement::jumpTime).Range(0, engine::Limits::kDuration)
      .Field("fxJumpSpawnPos", &CharacterMovement::fxJumpSpawnPos);
}

void CharacterMovement::Awake() {
  mainControl = GetComponent<CharacterMainController>();
  isMovingHorizontal = true;
}

void CharacterMovement::Start() {
  // The flag mirrors the scale: a fighter placed facing left starts facing left.
  if (Stats* st = GetComponent<Stats>()) st->isFacingRight = FacingOf(*this) > 0.0f;
  UnitBase* unit = GetComponent<UnitBase>();
  if (const CharacterData* data = unit ? unit->unitData : nullptr) {
    moveSpeed = data->moveSpeed;
    acceleration = data->acceleration;
    jumpForce = data->jumpForce;
  }
  if (CharacterMainController* hub = mainControl.Get())
    if (engine::Collider2D* feet = hub->groundCollider.Get()) gripFriction_ = feet->friction();
}

void CharacterMovement::Grip(bool on) {
  // A walking fighter steps rather than slides: nothing under it fights the walking
  // force, so the stick bites at once. The moment it stops pushing it grips again and a
  // released stick, a nudge or a shove ends in a short skid. The body and unit colliders
  // reach the floor too and share the weight with the feet, so they grip alike.
  CharacterMainController* hub = mainControl.Get();
  if (!hub || gripFriction_ < 0.0f) return;
  const float want = on ? gripFriction_ : 0.0f;
  for (engine::Collider2D* c : {hub->groundCollider.Get(), hub->mainCollider.Get(), hub->unitCollider.Get()})
    if (c && c->friction() != want) c->SetFriction(want);
}

bool CharacterMovement::Allowed(int skillType) const {
  CharacterMainController* hub = mainControl.Get();
  return hub && hub->CekStatusCanUse(static_cast<SkillType>(skillType));
}

bool CharacterMovement::OnGround() const { return Allowed(static_cast<int>(SkillType::OnGround)); }

void CharacterMovement::Update() {
  CharacterMainController* hub = mainControl.Get();
  engine::Rigidbody2D* rb = hub ? hub->body() : nullptr;
  Stats* st = hub ? hub->stats.Get() : nullptr;
  if (!rb || !st) return;
  engine::Vec2 v = rb->velocity();
  if (v.x == 0.0f) st->isMove = false;
  // Only a standing fighter grips: in the air a wall it presses against must not hold it up.
  Grip(st->onGround && !st->isMove);
  // No sliding at rest.
  if (std::fabs(v.x) <= 0.2f && std::fabs(v.y) <= 0.2f && st->onGround && !st->isMove && !st->isAction)
    rb->SetVelocity({0.0f, 0.0f});
  if (Allowed(static_cast<int>(SkillType::Skill)) && st->onGround) {
    flagFlying = false;
    hub->SetGravityScale(1.0f);
  }
}

void CharacterMovement::Turn(float direction) {
  float s = Sign(direction);
  if (s == 0.0f) return;
  if (Stats* st = GetComponent<Stats>()) st->isFacingRight = s > 0.0f;
  // Only the sign turns: a root scaled for size keeps its size.
  const engine::Vec2 scale = transform().localScale();
  transform().SetLocalScale({std::fabs(scale.x) * s, scale.y});
}

void CharacterMovement::Move(float direction) {
  CharacterMainController* hub = mainControl.Get();
  Stats* st = hub ? hub->stats.Get() : nullptr;
  UnitBase* unit = hub ? hub->unitBase.Get() : nullptr;
  engine::Rigidbody2D* rb = hub ? hub->body() : nullptr;
  if (!st || !unit) return;
  if (!Allowed(static_cast<int>(SkillType::Move))) {
    st->isMove = false;
    return;
  }
  // A blocking fighter keeps facing its attacker while it backs off.
  if (!unit->isBlocking && isMovingHorizontal) Turn(direction);
  if (!rb) return;
  if (OnGround()) {
    st->isMove = true;
    Grip(false);
    if (!isMovingHorizontal) {
      rb->AddForce({0.0f, isMovingUp ? acceleration : -acceleration});
      RBVelocityLimitY();
      return;
    }
    if (unit->isBlocking) {
      float vx = rb->velocity().x;
      if (vx > -kBlockWalkSpeedLimit && vx < kBlockWalkSpeedLimit) PushHorizontal(acceleration * direction / 5.0f);
    } else {
      PushHorizontal(acceleration * direction);
    }
    return;
  }
  st->isMove = false;
  if (st->isFlying) {
    hub->SetGravityScale(0.0f);
    if (!flagFlyingMove) {
      rb->SetVelocity({0.0f, 0.0f});
      flagFlyingMove = true;
    }
  }
  PushHorizontal(acceleration * direction * 1.5f);
  if (Sign(direction) != 0.0f) {
    const engine::Vec2 scale = transform().localScale();
    transform().SetLocalScale({std::fabs(scale.x) * Sign(direction), scale.y});
  }
}

void CharacterMovement::Move(bool index) {
  CharacterMainController* hub = mainControl.Get();
  if (hub && hub->stats && Allowed(static_cast<int>(SkillType::Move))) hub->stats->isMove = index;
}

void CharacterMovement::Jump(float direction, bool canFly) {
  CharacterMainController* hub = mainControl.Get();
  engine::Rigidbody2D* rb = hub ? hub->body() : nullptr;
  Stats* st = hub ? hub->stats.Get() : nullptr;
  flagFallThroughPlatform = false;
  if (!rb || !st || !Allowed(static_cast<int>(SkillType::Jump))) return;
  const bool onGround = OnGround();
  if (isCannotJump || !onGround) {
    if (!canFly) {
      // Air steering only.
      PushHorizontal(direction * 0.3f * acceleration);
      return;
    }
    if (isCannotJump) {
      if (onGround) rb->AddForce({0.0f, 15.0f});
      return;
    }
    if (!flagFlying) {
      // Flight starts from a fall only, so a press while rising is not wasted on a hover.
      engine::Vec2 v = rb->velocity();
      if (v.y < 0.0f) {
        rb->SetVelocity({v.x, 0.0f});
        rb->AddForce({0.0f, 30.0f}, kImpulse);
        flagFlying = true;
        hub->SetGravityScale(0.5f);
      }
      return;
    }
    Flying(direction);
    return;
  }
  GroundChecker* ground = hub->groundCheck.Get();
  const bool steadyFooting = ground && (ground->isSlop || ground->standOn == StepOnSumthing::unit);
  const float vy = rb->velocity().y;
  if (!steadyFooting && !(vy > -kFlatGroundVerticalTolerance && vy < kFlatGroundVerticalTolerance)) return;
  if (flagJump) return;
  flagJump = true;
  Turn(direction);
  rb->SetVelocity({rb->velocity().x, 0.0f});
  rb->AddForce({acceleration * direction / 7.0f, jumpForce}, kImpulse);
  Invoke("ResetFlagJump", 0.1f, [this] { ResetFlagJump(); });
}

void CharacterMovement::Flying(float direction) {
  CharacterMainController* hub = mainControl.Get();
  engine::Rigidbody2D* rb = hub ? hub->body() : nullptr;
  if (!rb) return;
  rb->AddForce({direction * 5.0f, 30.0f});
  engine::Vec2 v = rb->velocity();
  if (v.y > 7.0f) rb->SetVelocity({v.x, 7.0f});
  if (hub->stats) hub->stats->isFlying = true;
}

void CharacterMovement::JumpCharge(float /*direction*/, bool onWall) {
  if (onWall) {
    if (flagJumpWall) return;
    flagJumpWall = true;
    OnJumpCharge();
    return;
  }
  if (maxJumpCount <= 1) {
    if (OnGround()) OnJumpCharge();
    return;
  }
  OnJumpCharge();
}

bool CharacterMovement::ChargedJumpBlocked() const {
  CharacterMainController* hub = mainControl.Get();
  UnitBase* unit = hub ? hub->unitBase.Get() : nullptr;
  Stats* st = hub ? hub->stats.Get() : nullptr;
  if (!unit || !st) return true;
  return !unit->isAlive || unit->isStatusStun || unit->isKnockdown || st->isUsingSkill;
}

void CharacterMovement::JumpAnimCharge(float direction) {
  if (ChargedJumpBlocked()) return;
  CharacterMainController* hub = mainControl.Get();
  engine::Rigidbody2D* rb = hub->body();
  if (!rb) return;
  UnitBase* unit = hub->unitBase.Get();
  const bool playerFighter = unit->unitFaction == Faction::player && unit->type == UnitType::bos;
  const float k = playerFighter ? kChargedJumpDivisorPlayer : kChargedJumpDivisorOther;
  Turn(direction);
  rb->SetVelocity({rb->velocity().x, 0.0f});
  rb->AddForce({acceleration * direction / k, jumpForce}, kImpulse);
}

void CharacterMovement::JumpAnimChargeWall(float direction) {
  if (ChargedJumpBlocked()) return;
  CharacterMainController* hub = mainControl.Get();
  engine::Rigidbody2D* rb = hub->body();
  if (!rb) return;
  // Away from the wall the fighter faces. A fighter that clings with its back to the
  // wall (turned toward a foe) would push into it and climb straight up for ever, so it
  // turns to the wall it touches first.
  if (GroundChecker* ground = hub->groundCheck.Get())
    if (const float wall = ground->WallSide(); wall != 0.0f) direction = wall;
  Turn(direction);
  rb->SetVelocity({rb->velocity().x, 0.0f});
  rb->AddForce({acceleration * direction / -7.0f, jumpForce}, kImpulse);
}

void CharacterMovement::ForceDown() {
  CharacterMainController* hub = mainControl.Get();
  engine::Rigidbody2D* rb = hub ? hub->body() : nullptr;
  UnitBase* unit = hub ? hub->unitBase.Get() : nullptr;
  flagFlying = false;
  if (!rb || !unit) return;
  if (Allowed(static_cast<int>(SkillType::FallThroughPlatform)) && !flagFallThroughPlatform) {
    const bool player = unit->unitFaction == Faction::player;
    rb->AddForce({0.0f, player ? -10.0f : -20.0f}, kImpulse);
    flagFallThroughPlatform = true;
    // The body ignores the platform it stands on until it is below it; the ground
    // collider is also switched off for a moment, as the authored fighters expect.
    rb->DropThroughPlatforms();
    if (engine::Collider2D* feet = hub->groundCollider.Get()) feet->SetEnabled(false);
    StartCoroutine(FallThroughGroundPlatform(player ? 0.33f : 0.2f));
  }
  if (!OnGround() && Allowed(static_cast<int>(SkillType::Move))) FastFall(*rb);
  LimitForceDown();
}

void CharacterMovement::FastFall(engine::Rigidbody2D& rb) {
  // One push per physics step whatever the frame rate, trimmed so that the step that
  // applies it (gravity included) cannot carry the fall past the cap.
  const double step = engine::Time::fixedTime();
  if (step == lastFastFallStep_) return;
  lastFastFallStep_ = step;
  const float m = rb.mass() > 0.0f ? rb.mass() : 1.0f;
  const float dt = engine::Time::fixedDeltaTime();
  const float g = engine::Physics::settings().gravity.y * rb.gravityScale();
  const float vy = std::max(rb.velocity().y, -kMaxFallSpeed);
  const float floor = m * ((-kMaxFallSpeed - vy) / dt - g);
  // At the cap this holds the fall steady against gravity.
  const float force = std::max(-kFastFallForce, floor);
  rb.AddForce({0.0f, force});
}

engine::Routine CharacterMovement::FallThroughGroundPlatform(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (CharacterMainController* hub = mainControl.Get())
    if (engine::Collider2D* feet = hub->groundCollider.Get()) feet->SetEnabled(true);
}

void CharacterMovement::FlyingDown() {
  CharacterMainController* hub = mainControl.Get();
  engine::Rigidbody2D* rb = hub ? hub->body() : nullptr;
  if (rb && !OnGround() && Allowed(static_cast<int>(SkillType::Move))) rb->AddForce({0.0f, -kFlyingDownForce});
}

void CharacterMovement::OnDeffend(bool index) {
  CharacterMainController* hub = mainControl.Get();
  UnitBase* unit = hub ? hub->unitBase.Get() : nullptr;
  if (!unit) return;
  unit->isBlocking = index && hub->CekStatusCanUse(SkillType::HoldBlock);
}

void CharacterMovement::FacingEnemy(float direction) {
  if (Allowed(static_cast<int>(SkillType::Move)) && isMovingHorizontal) Turn(direction);
}

void CharacterMovement::ForceFacingEnemy(float direction) { Turn(direction); }

void CharacterMovement::RBVelocityLimit() {
  CharacterMainController* hub = mainControl.Get();
  engine::Rigidbody2D* rb = hub ? hub->body() : nullptr;
  if (!rb) return;
  engine::Vec2 v = rb->velocity();
  if (v.x > moveSpeed) rb->SetVelocity({moveSpeed, v.y});
  else if (v.x < -moveSpeed) rb->SetVelocity({-moveSpeed, v.y});
}

void CharacterMovement::PushHorizontal(float force) {
  CharacterMainController* hub = mainControl.Get();
  engine::Rigidbody2D* rb = hub ? hub->body() : nullptr;
  if (!rb) return;
  RBVelocityLimit();
  // The force acts during the coming step, after the cap was checked; trim it so the
  // step itself cannot carry the fighter past moveSpeed.
  const float m = rb->mass() > 0.0f ? rb->mass() : 1.0f;
  const float dt = engine::Time::fixedDeltaTime();
  const float vx = rb->velocity().x;
  const float predicted = vx + force / m * dt;
  if (force > 0.0f && predicted > moveSpeed) force = std::max(0.0f, (moveSpeed - vx) * m / dt);
  else if (force < 0.0f && predicted < -moveSpeed) force = std::min(0.0f, (-moveSpeed - vx) * m / dt);
  rb->AddForce({force, 0.0f});
}

void CharacterMovement::RBVelocityLimitY() {
  CharacterMainController* hub = mainControl.Get();
  engine::Rigidbody2D* rb = hub ? hub->body() : nullptr;
  if (!rb) return;
  const float cap = 0.5f * moveSpeed;
  engine::Vec2 v = rb->velocity();
  if (v.y > cap) rb->SetVelocity({v.x, cap});
  else if (v.y < -cap) rb->SetVelocity({v.x, -cap});
}

void CharacterMovement::LimitForceDown() {
  CharacterMainController* hub = mainControl.Get();
  engine::Rigidbody2D* rb = hub ? hub->body() : nullptr;
  if (!rb) return;
  engine::Vec2 v = rb->velocity();
  if (v.y < -kMaxFallSpeed) rb->SetVelocity({v.x, -kMaxFallSpeed});
}

SIDEBRAWL_COMPONENT(CharacterMovement);

}  // namespace game
