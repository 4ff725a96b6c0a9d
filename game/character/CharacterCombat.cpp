#include "game/character/CharacterCombat.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/BattleState.h"
#include "game/character/CharacterMainController.h"
#include "game/character/Character_TakeHit.h"
#include "game/character/HitBox.h"
#include "game/props/EffectPooler.h"
#include "game/units/CharacterBase.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"
#include "game/units/Facing.h"

namespace game {

namespace {

// Reads a per-step table without going out of bounds: step 3 of a three-entry table gives a
// default value, such as zero force. The default is static because a reference to it is returned.
template <class T>
const T& Entry(const std::vector<T>& v, int i) {
  static const T none{};
  return (i >= 0 && i < static_cast<int>(v.size())) ? v[i] : none;
}

// The fighter a collider belongs to: its body's object, else the collider's own.
engine::GameObject* OwnerOf(engine::Collider2D* c) {
  if (!c) return nullptr;
  if (auto* rb = c->attachedRigidbody()) return &rb->gameObject();
  return &c->gameObject();
}

}  // namespace

void CharacterCombat::Awake() {
  mainControll = GetComponent<CharacterMainController>();
  // Starts full rather than at zero, so the cooldown has to run down once after the fighter
  // appears.
  currentBasicAttackCooldown = basicAttackCooldown;
  currentAimingDuration = aimingBaseDuration;
}

void CharacterCombat::Start() {
  // A fighter without a UnitBase is treated like a non-player and targets the player layer.
  UnitBase* unit = GetComponent<UnitBase>();
  if (unit && unit->unitFaction == Faction::player)
    targetChainLerpLayer = engine::LayerMask::GetMask({"Enemy", "DestroyableItem"});
  else
    targetChainLerpLayer = engine::LayerMask::GetMask({"Player", "DestroyableItem"});
}

float CharacterCombat::Facing() const { return FacingOf(transform()); }

void CharacterCombat::Update() {
  Stats* stats = mainControll ? mainControll->stats.Get() : nullptr;
  if (stats && stats->isAiming && mainControll->CekStatusCanUse(SkillType::NormalAttack)) AimingTarget();
  if (currentBasicAttackCooldown > 0.0f) currentBasicAttackCooldown -= engine::Time::deltaTime();
  if (isHitLongFrame) HitLongFrame(false);
  WatchCombo();
}

void CharacterCombat::WatchCombo() {
  Stats* stats = mainControll ? mainControll->stats.Get() : nullptr;
  if (!stats || BattleState::IsTimeStopped()) return;
  if (!stats->isAttacking && !stats->isAction) {
    comboSilence_ = 0.0f;
    comboUnderSkill_ = false;
    return;
  }
  // A defence skill may be fired mid-combo and leaves the combo's flags alone, but its
  // clip replaces the step's, so once the skill is done nothing will end the combo.
  if (stats->isUsingSkill) {
    comboUnderSkill_ = true;
    comboSilence_ = 0.0f;
    return;
  }
  if (comboUnderSkill_) {
    EndCombo();
    return;
  }
  // A sniper holds the combo while it aims; the shot restarts the step.
  if (stats->isAiming) {
    comboSilence_ = 0.0f;
    return;
  }
  comboSilence_ += engine::Time::deltaTime();
  if (comboSilence_ > kComboSilenceLimit) EndCombo();
}

void CharacterCombat::EndCombo() {
  comboSilence_ = 0.0f;
  comboUnderSkill_ = false;
  if (!mainControll) return;
  CharacterMainController& hub = *mainControll;
  Stats* st = hub.stats.Get();
  if (engine::Animator* a = hub.animator()) a->ResetTrigger("Attack");
  if (st) st->isAttacking = false;
  isOpenCombo = false;
  hub.ResetFlying();
  if (st) st->isAction = false;
  hub.actionQueue.clear();
  enemyTargets.clear();
  hub.SetGravityScale(1.0f);
  if (st) {
    st->atkCounter = 0;
    st->isUsingSkill = false;
  }
  TargetLost();
  lockedTarget.Reset();
}

void CharacterCombat::AtkButton_OnAttack() {
  if (!mainControll) return;
  CharacterMainController& hub = *mainControll;
  // Refused presses stay queued and are tried again next frame.
  if (!hub.CekStatusCanUse(SkillType::NormalAttack)) return;
  // Nothing is cleared on these returns. The queued press is spent only when OnStartAttack or
  // OnCombo reaches AnimationTakeEvent, which empties the queue.
  if (!hub.CekStatusCanUse(SkillType::StartAttack)) return;
  hub.ResetFlying();
  Stats* stats = hub.stats.Get();
  // The cooldown spaces accepted presses only. Were it restarted by every retry of a
  // press waiting for the combo window, the press would push itself past the window.
  if (!hub.CekStatusCanUse(SkillType::ComboAttack)) {
    currentBasicAttackCooldown = basicAttackCooldown;
    OnStartAttack.Invoke();
    if (stats) stats->isAttacking = true;
    if (hub.takeHit) hub.takeHit->knockdownHitCount = 0;
    // Fixed once, at the first blow, so a fighter who lands halfway through an air combo keeps
    // using the air forces.
    latestComboIsAirAtk = stats ? !stats->onGround : false;
  }
  // With three forceGround entries a press is accepted at steps 0 to 2 and refused at 3, until
  // ResetCombo sets the counter back to 0.
  if (stats && isOpenCombo && stats->atkCounter < static_cast<int>(stats->forceGround.size())) {
    currentBasicAttackCooldown = basicAttackCooldown;
    OnCombo.Invoke();
    // Each window takes one press; the clip has to send "OpenCombo" again for the next one.
    isOpenCombo = false;
  }
}

bool CharacterCombat::AnyTargetInHitBox() {
  // Besides answering yes or no, this refills enemyTargets, which HitAttack then works through.
  enemyTargets.clear();
  HitBox* box = atkHitBox.Get();
  if (!box) return false;
  auto found = engine::Physics2D::OverlapBoxAll(scene(), box->Center(), box->size, 0.0f, targetChainLerpLayer);
  if (found.empty()) return false;
  // Once the box overlaps something, the dash lock is dropped. A dash still running sees the empty
  // lock on its next frame and cancels itself. An empty search returns earlier and keeps the lock.
  lockedTarget.Reset();
  for (engine::Collider2D* c : found) {
    engine::GameObject* owner = OwnerOf(c);
    if (!owner || owner == &gameObject() || owner->isDestroying()) continue;
    // A fighter with several colliders in the box is still one target.
    if (std::find(enemyTargets.begin(), enemyTargets.end(), engine::Ref<engine::GameObject>(owner)) != enemyTargets.end())
      continue;
    enemyTargets.emplace_back(owner);
  }
  return !enemyTargets.empty();
}

float CharacterCombat::EnemyXPosition(const engine::GameObject* enemy) const {
  if (!enemy) return 1.0f;
  // The sign that pushes the enemy away from this fighter: an enemy at x 2 seen from x 5 gives -1.
  // Equal positions and a null enemy give 1.
  return transform().position().x > enemy->transform().position().x ? -1.0f : 1.0f;
}

float CharacterCombat::HitDirectionToGive(float dir) const {
  // A direction of 3 or -3 is passed on unchanged; others are mirrored by facing, so 1 becomes -1
  // when facing left.
  return (dir == 3.0f || dir == -3.0f) ? 1.0f : Facing();
}

float CharacterCombat::PlayerFacingConvertToFloat() const { return Facing(); }

Hit CharacterCombat::BuildComboHit(const engine::GameObject* target, bool isKnockHit) const {
  Hit hit;
  Stats* stats = mainControll ? mainControll->stats.Get() : nullptr;
  CharacterBase* base = GetComponent<CharacterBase>();
  const CharacterData* data = base ? base->characterData : nullptr;
  int k = stats ? stats->atkCounter : 0;
  engine::Vec2 f = stats ? Entry(latestComboIsAirAtk ? stats->forceAir : stats->forceGround, k) : engine::Vec2{};
  hit.hitSource = &gameObject();
  // The table entry is a factor on the current damage: 20 with an entry of 1.5 gives 30. Without
  // character data the factor is 1, but a step past the end of the table gives 0.
  hit.amount = (base ? base->currentDMG : 0.0f) * (data ? Entry(data->damageComboPercent, k) : 1.0f);
  hit.staggerGive = data ? Entry(data->staggerGive, k) : 0.0f;
  // The horizontal push follows where the target stands, not where the attacker looks, so a target
  // behind is pushed backwards.
  hit.force = {EnemyXPosition(target) * f.x, f.y};
  float facing = Facing();
  hit.intensity = (stats ? Entry(stats->painIntensity, k) : 1.0f) * facing;
  float d = stats ? Entry(stats->atkDirection, k) : 0.0f;
  hit.direction = d * HitDirectionToGive(d);
  hit.hitType = AttackType::Normal;
  hit.isKnockdownHit = isKnockHit && data && data->isLastAttackKnock;
  // The energy of a whole combo is shared between its blows: a value of 10 over 4 blows gives 2.5
  // each. The test avoids dividing by zero, which the field's range allows.
  hit.atkValue = comboAmount > 0 ? energyUBasicAttackValue / static_cast<float>(comboAmount) : 0.0f;
  if (!hitLaghMultiplierValue.empty()) hit.hitLaghMultiplier = Entry(hitLaghMultiplierValue, k);
  return hit;
}

void CharacterCombat::HitAttack(bool isKnockHit) {
  if (AnyTargetInHitBox()) {
    // Copy first: a hit may kill and a listener may change the list.
    auto targets = enemyTargets;
    for (auto& t : targets) {
      engine::GameObject* target = t.Get();
      // An earlier blow in this loop may have removed a later target, so each reference is
      // resolved just before its hit.
      if (!target) continue;
      BuildComboHit(target, isKnockHit).ApplyHit(target);
    }
    return;
  }
  // A swing into the air stops the fighter dead, so a miss does not slide.
  if (mainControll && mainControll->rb.Get()) mainControll->rb->SetVelocity({});
  enemyTargets.clear();
}

// --- dash --------------------------------------------------------------------------

bool CharacterCombat::DashInterrupted() const {
  UnitBase* unit = mainControll ? mainControll->unitBase.Get() : nullptr;
  Stats* stats = mainControll ? mainControll->stats.Get() : nullptr;
  if (unit && (unit->isHitted || unit->isKnockdown || unit->isStatusStun)) return true;
  // A skill takes over the fighter's movement, so it ends the dash as well.
  return stats && stats->isUsingSkill;
}

engine::GameObject* CharacterCombat::CheckClosestEnemy(engine::Vec2 boxSize) const {
  engine::Vec2 me = transform().position();
  bool right = Facing() > 0.0f;
  // Picks the nearest target in front. The search box is centred on the fighter and reaches behind
  // too, so the side is checked separately. Objects without a hub, such as plain destroyable
  // items, may be on the searched layers but are never dashed to.
  engine::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(scene(), me, boxSize, 0.0f, targetChainLerpLayer)) {
    engine::GameObject* owner = OwnerOf(c);
    if (!owner || owner == &gameObject()) continue;
    auto* hub = owner->GetComponent<CharacterMainController>();
    if (!hub || !hub->CekStatusCanUse(SkillType::Targetable)) continue;
    engine::Vec2 p = owner->transform().position();
    if (right ? p.x < me.x : p.x > me.x) continue;
    float d = engine::Vec2::Distance(p, me);
    if (!best || d < bestDistance) {
      best = owner;
      bestDistance = d;
    }
  }
  return best;
}

bool CharacterCombat::CheckRayPass(const engine::GameObject* target) const {
  engine::Vec2 from = transform().position();
  engine::Vec2 to = target->transform().position();
  float distance = engine::Vec2::Distance(from, to);
  // Practically the same spot: nothing can stand between, and the division below would have no
  // usable length.
  if (distance < 1e-4f) return true;
  auto hit = engine::Physics2D::Raycast(scene(), from, (to - from) / distance, distance, lerpMaskObstacleDetection);
  return !hit;
}

bool CharacterCombat::LandingBlocked(const engine::GameObject* target) const {
  engine::Vec2 t = target->transform().position();
  // The same place Lerping will end at. For a target at x 10, a fighter facing right and a
  // closestDistance of 1.5, the box is tested around x 8.5.
  engine::Vec2 spot{t.x - Facing() * closestDistance, t.y};
  static const engine::LayerMask solid = engine::LayerMask::GetMask({"Ground", "DestroyableWall", "Solid"});
  return !engine::Physics2D::OverlapBoxAll(scene(), spot, {1.0f, 2.0f}, 0.0f, solid).empty();
}

void CharacterCombat::Lerp() {
  if (!mainControll || !mainControll->CekStatusCanUse(SkillType::CanLerp)) return;
  Stats* stats = mainControll->stats.Get();
  int k = stats ? stats->atkCounter : 0;
  // The opening blow searches with the first size and all later steps with the second.
  engine::Vec2 s = Entry(chainLerpSizeDetection, k == 0 ? 0 : 1);

  if (engine::GameObject* locked = lockedTarget.Get()) {
    auto* hub = locked->GetComponent<CharacterMainController>();
    bool stillInBox = false;
    for (engine::Collider2D* c :
         engine::Physics2D::OverlapBoxAll(scene(), transform().position(), s, 0.0f, engine::LayerMask::Of(locked->layer())))
      if (OwnerOf(c) == locked) stillInBox = true;
    // The lock survives between steps while the target stays in the box and can be targeted, so a
    // combo sticks to one enemy instead of jumping to whoever is nearest.
    if (!stillInBox || !hub || !hub->CekStatusCanUse(SkillType::Targetable)) lockedTarget.Reset();
  }
  if (!lockedTarget) lockedTarget = CheckClosestEnemy(s);

  if (engine::GameObject* target = lockedTarget.Get()) {
    if (CheckRayPass(target) && !LandingBlocked(target)) {
      // A step without a table entry gets a duration of 0. Lerping then skips its loop and places
      // the fighter at the target at once.
      float duration = stats ? Entry(stats->animDashToHitDuration, k) : 0.1f;
      // The distance is signed by facing, so subtracting it from the target's x stops the fighter
      // on the near side from either direction.
      CharacterLerp(duration, &target->transform(), closestDistance * Facing());
      return;
    }
  }
  // Nothing to reach (or the way is blocked): a short step into the swing.
  if (mainControll->rb.Get()) mainControll->rb->AddForce({Facing() * 10.0f, 0.0f}, engine::ForceMode2D::Impulse);
}

void CharacterCombat::CharacterLerp(float duration, engine::Transform* lerpTarget, float closest) {
  if (!isActiveAndEnabled() || !lerpTarget) return;
  // Two dashes at once would both write the position, so the older one is stopped first.
  if (dashRoutine_) StopCoroutine(dashRoutine_);
  dashRoutine_ = StartCoroutine(Lerping(duration, lerpTarget, closest));
}

engine::Routine CharacterCombat::Lerping(float duration, engine::Ref<engine::Transform> target, float closest) {
  engine::Vec2 start = transform().position();
  engine::Rigidbody2D* rb = mainControll ? mainControll->rb.Get() : nullptr;
  float t = 0.0f;
  while (t < duration) {
    if (flagCancel) break;  // cancelled on the previous frame
    // Losing the lock counts as a cancel too, which is how a blow that finds a target ends the
    // dash.
    if (!target || !lockedTarget || DashInterrupted()) {
      flagCancel = true;
      break;
    }
    if (rb) {
      // Repeated each frame so that neither gravity nor leftover speed pulls the body off the
      // path. The "ResetCombo" action brings gravity back to 1.
      rb->SetGravityScale(0.0f);
      rb->SetVelocity({});
    }
    // Read afresh every frame, so the dash follows a moving target.
    engine::Vec2 to = target->position();
    float frac = engine::mathf::Clamp01(t / duration);
    // From x 0 to a target at x 10 with closest 1.5, halfway through the duration gives 4.25.
    engine::Vec2 p{engine::mathf::LerpUnclamped(start.x, to.x - closest, frac), engine::mathf::LerpUnclamped(start.y, to.y, frac)};
    transform().SetPosition(p);
    // Transform and body are moved together so that they agree on the place.
    if (rb) rb->SetPosition(p);
    // A target that moved behind us would drag the fighter backwards across the stage.
    const float sx = Facing();
    // Facing right from x 5, a position of 2.9 is more than 2 units behind the start and cancels.
    // This frame's move stays; the loop ends at its check on the next frame.
    if ((sx > 0.0f && start.x > p.x + 2.0f) || (sx < 0.0f && start.x < p.x - 2.0f)) flagCancel = true;
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (flagCancel) {
    // The flag is used up here, since it would otherwise break off the next dash in its first
    // frame.
    flagCancel = false;
  } else if (target && !DashInterrupted()) {
    engine::Vec2 to = target->position();
    // Inside the loop the fraction stays below 1, so this last step puts the fighter exactly at
    // the stopping place.
    engine::Vec2 p{to.x - closest, to.y};
    transform().SetPosition(p);
    if (rb) rb->SetPosition(p);
  }
  dashRoutine_ = {};
}

void CharacterCombat::ForceDown() {
  if (mainControll && mainControll->rb.Get()) mainControll->rb->AddForce({0.0f, -30.0f}, engine::ForceMode2D::Impulse);
}

void CharacterCombat::SlamAttack(bool isTrue) {
  // Untouchable while slamming down.
  if (mainControll && mainControll->unitCollider) mainControll->unitCollider->SetEnabled(!isTrue);
}

// --- long-frame hit ------------------------------------------------------------------

void CharacterCombat::HitLongFrameInitialize(bool isStart) {
  isHitLongFrame = isStart;
  // Cleared on opening and on closing, so every window may hit the same targets again.
  enemiesHit.clear();
  if (isActiveAndEnabled()) {
    // A timer left over from an earlier window would otherwise cut this one short.
    if (safetyRoutine_) StopCoroutine(safetyRoutine_);
    safetyRoutine_ = StartCoroutine(LongFrameSafety());
  }
}

engine::Routine CharacterCombat::LongFrameSafety() {
  // A clip that never fires "HitFinish" must not leave the slam hitting forever.
  co_await engine::WaitForSeconds{0.5f};
  // The limit holds for any window: one still open after half a second is closed here, and the
  // collider that SlamAttack switched off comes back on.
  if (isHitLongFrame) {
    isHitLongFrame = false;
    enemiesHit.clear();
    SlamAttack(false);
  }
  safetyRoutine_ = {};
}

void CharacterCombat::HitLongFrame(bool isKnockdownHit) {
  Stats* stats = mainControll ? mainControll->stats.Get() : nullptr;
  engine::Rigidbody2D* rb = mainControll ? mainControll->rb.Get() : nullptr;
  // A grounded fighter keeps the sideways speed and loses the vertical one.
  if (stats && stats->onGround && rb) rb->SetVelocity({rb->velocity().x, 0.0f});
  UnitBase* unit = mainControll ? mainControll->unitBase.Get() : GetComponent<UnitBase>();
  if (!unit || !unit->isAlive) return;
  CharacterBase* base = GetComponent<CharacterBase>();
  // Works on a copy, since the authored hit is reused every frame and would otherwise grow with
  // each multiplication.
  Hit hit = hitSlam;
  // The authored amount is a factor on the current damage: 1.5 with a damage of 20 gives 30.
  hit.amount = (base ? base->currentDMG : 0.0f) * hitSlam.amount;
  hit.intensity = hitSlam.intensity * Facing();
  hit.isKnockdownHit = hitSlam.isKnockdownHit || isKnockdownHit;
  if (!hit.hitSource) hit.hitSource = &gameObject();
  ApplyAreaHit(hit);
}

void CharacterCombat::ApplyAreaHit(const Hit& hit) {
  HitBox* box = atkHitBox.Get();
  if (!box) return;
  float facing = Facing();
  for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(scene(), box->Center(), box->size, 0.0f, targetChainLerpLayer)) {
    engine::GameObject* owner = OwnerOf(c);
    if (!owner || owner == &gameObject()) continue;
    engine::Ref<engine::GameObject> ref(owner);
    // Each target is hit once per window, however many frames it stays in the box.
    if (std::find(enemiesHit.begin(), enemiesHit.end(), ref) != enemiesHit.end()) continue;
    Hit h = hit;
    // Unlike a combo blow, the push follows the attacker's facing and not the target's side. The
    // copy keeps it from being mirrored again for the next target.
    h.force = {hit.force.x * facing, hit.force.y};
    // Noted before the hit is applied, so the target already counts as hit while listeners respond
    // to the blow.
    enemiesHit.push_back(ref);
    h.ApplyHit(owner);
  }
}

// --- gunners ---------------------------------------------------------------------------

void CharacterCombat::ShootOne(const Hit& hit, engine::Vec2 from, engine::Vec2 towards, int mode) {
  EffectPooler* pool = EffectPooler::instance;
  if (!pool) return;
  engine::GameObject* bullet = pool->Generate(bulletName, from);
  if (!bullet) return;
  UnitBase* unit = mainControll ? mainControll->unitBase.Get() : GetComponent<UnitBase>();
  auto* projectile = bullet->GetComponent<CombatProjectile>();
  if (!projectile) return;
  // Faction and hit are handed over before the launch, so the projectile carries them when it
  // starts to move.
  projectile->SetShot(unit ? unit->unitFaction : Faction::enemy, hit);
  const float sx = Facing();
  switch (mode) {
    case 0:  // fan, or the sniper's aimed line
      projectile->Launch(sx, (towards - from).Normalized());
      break;
    case 1:  // arc
      projectile->LaunchToTarget(towards);
      break;
    default:
      projectile->Launch(sx, {});
      if (isBulletLaunchInAngle && bulletSpawnPoint && bulletDirection) {
        bullet->transform().SetPosition(bulletSpawnPoint->position());
        // The angle comes from two markers: a spawn point at (1, 1) and a direction marker at (4,
        // 5) differ by (3, 4), which normalises to (0.6, 0.8).
        projectile->Launch(sx, (bulletDirection->position() - bulletSpawnPoint->position()).Normalized());
      }
      break;
  }
}

void CharacterCombat::LaunchBullet(bool isKnockHit) {
  Stats* stats = mainControll ? mainControll->stats.Get() : nullptr;
  CharacterBase* base = GetComponent<CharacterBase>();
  const CharacterData* data = base ? base->characterData : nullptr;
  const float sx = Facing();
  Hit hit;
  hit.hitSource = &gameObject();
  // Bullets carry the full current damage; the per-step percentages of the melee combo do not
  // apply.
  hit.amount = base ? base->currentDMG : 0.0f;
  hit.force = {sx * 5.0f, 0.0f};
  hit.intensity = bulletIntensity * sx;
  hit.direction = HitDirectionToGive(1.0f);
  hit.staggerGive = data ? Entry(data->staggerGive, stats ? stats->atkCounter : 0) : 0.0f;
  hit.hitType = AttackType::Normal;
  hit.isKnockdownHit = isKnockHit;
  hit.atkValue = comboAmount > 0 ? energyUBasicAttackValue / static_cast<float>(comboAmount) : 0.0f;

  engine::Vec2 muzzle = atkPos ? atkPos->position() : transform().position();
  // The first match wins: spread, then an arc at the target, then the aimed line, then straight
  // ahead.
  if (isSpreadBullets) {
    for (int i = 0; i < 3; ++i) {
      engine::Transform* marker = i < static_cast<int>(spreads.size()) ? spreads[i].Get() : nullptr;
      // A missing marker is replaced by a point one unit in front of the muzzle, so that bullet
      // flies straight.
      ShootOne(hit, muzzle, marker ? marker->position() : muzzle + engine::Vec2{sx, 0.0f}, 0);
    }
  } else if (isBulletNeedTargetVector && targetInAim) {
    ShootOne(hit, muzzle, targetInAim->transform().position(), 1);
  } else if (stats && stats->isAiming) {
    ShootOne(hit, muzzle, lastAimDirection, 0);
  } else {
    ShootOne(hit, muzzle, {}, 2);
  }
  // The recoil pushes against the facing: a setting of (4, 1) gives (-4, 1) when facing right and
  // (4, 1) when facing left.
  if (mainControll && mainControll->rb.Get())
    mainControll->rb->AddForce({-gunnerShotFeedBackForce.x * sx, gunnerShotFeedBackForce.y}, engine::ForceMode2D::Impulse);
}

// --- sniper aiming ----------------------------------------------------------------------

void CharacterCombat::TargetFound(engine::GameObject* target) {
  targetInAim = target;
  Stats* stats = mainControll ? mainControll->stats.Get() : nullptr;
  // This flag is what makes Update call AimingTarget.
  if (stats) stats->isAiming = true;
  OnTargetFound.Invoke(0.0f);
  if (stats) stats->isAttacking = true;
}

void CharacterCombat::TargetLost() {
  targetInAim.Reset();
  Stats* stats = mainControll ? mainControll->stats.Get() : nullptr;
  if (stats) stats->isAiming = false;
  OnTargetLost.Invoke(0.0f);
  // Refilled here, so an aim that was broken off does not shorten the next one.
  currentAimingDuration = aimingBaseDuration;
}

void CharacterCombat::AimingTarget() {
  Stats* stats = mainControll ? mainControll->stats.Get() : nullptr;
  // Two phases: while time remains the fighter follows the target, and once it has run out a
  // single shot is fired. If the target vanishes during the countdown, the last angle is kept.
  if (currentAimingDuration > 0.0f) {
    if (engine::GameObject* target = targetInAim.Get()) {
      engine::Vec2 me = transform().position();
      engine::Vec2 to = target->transform().position() - me;
      float face = to.x < 0.0f ? -1.0f : 1.0f;
      engine::Vec2 s = transform().localScale();
      // Only the sign of the horizontal scale changes, so the fighter keeps its size.
      transform().SetLocalScale({std::fabs(s.x) * face, s.y});
      if (stats) stats->isFacingRight = face > 0.0f;
      float len = to.Length();
      // Measured from straight up: 0 for a target overhead, 90 for one level with the fighter, 180
      // for one below. The clamp keeps rounding from pushing the value outside what acos accepts.
      angleAiming = len > 1e-6f ? std::acos(engine::mathf::Clamp(to.y / len, -1.0f, 1.0f)) * engine::kRad2Deg : 0.0f;
    }
    OnAim.Invoke(angleAiming);
    flagAimDone = false;
    currentAimingDuration -= engine::Time::deltaTime();
    return;
  }
  if (!flagAimDone) {
    // Holds a point in the world, not a direction; ShootOne subtracts the muzzle position from it
    // to get the line of fire.
    lastAimDirection = aimDirectionObj ? aimDirectionObj->position() : transform().position() + engine::Vec2{Facing(), 0.0f};
    // Keeps the shot from repeating on later frames; the flag falls again only when a new
    // countdown runs.
    flagAimDone = true;
    OnStartAttack.Invoke();  // the shot
  }
}

void CharacterCombat::Describe(engine::Fields<CharacterCombat>& f) {
  f.Field("atkPos", &CharacterCombat::atkPos)
      .Field("atkHitBox", &CharacterCombat::atkHitBox).Required()
      .Field("comboAmount", &CharacterCombat::comboAmount).Range(0, 100)
      .Field("energyUBasicAttackValue", &CharacterCombat::energyUBasicAttackValue).Range(0, engine::Limits::kCount)
      .Field("basicAttackCooldown", &CharacterCombat::basicAttackCooldown).Range(0, engine::Limits::kDuration)
      .Field("isMelee", &CharacterCombat::isMelee)
      .Field("isGunner", &CharacterCombat::isGunner)
      .Field("bulletName", &CharacterCombat::bulletName)
      .Field("bulletIntensity", &CharacterCombat::bulletIntensity).Range(0, engine::Limits::kCount)
      .Field("gunnerShotFeedBackForce", &CharacterCombat::gunnerShotFeedBackForce).Range(-engine::Limits::kForce, engine::Limits::kForce)
      .Field("isBulletNeedTargetVector", &CharacterCombat::isBulletNeedTargetVector)
      .Field("isSpreadBullets", &CharacterCombat::isSpreadBullets)
      .Field("isBulletLaunchInAngle", &CharacterCombat::isBulletLaunchInAngle)
      .Field("bulletSpawnPoint", &CharacterCombat::bulletSpawnPoint)
      .Field("bulletDirection", &CharacterCombat::bulletDirection)
      .Field("aimingBaseDuration", &CharacterCombat::aimingBaseDuration).Range(0, engine::Limits::kDuration)
      .Field("spreads", &CharacterCombat::spreads)
      .Field("aimDirectionObj", &CharacterCombat::aimDirectionObj)
      .Field("hitSlam", &CharacterCombat::hitSlam)
      .Field("hitLaghMultiplierValue", &CharacterCombat::hitLaghMultiplierValue).Range(0, engine::Limits::kScale)
      .Field("chainLerpSizeDetection", &CharacterCombat::chainLerpSizeDetection).Range(0, engine::Limits::kDistance)
      .Field("lerpMaskObstacleDetection", &CharacterCombat::lerpMaskObstacleDetection)
      .Field("closestDistance", &CharacterCombat::closestDistance).Range(-engine::Limits::kDistance, engine::Limits::kDistance);
}

SIDEBRAWL_COMPONENT(CharacterCombat);

}  // namespace game
