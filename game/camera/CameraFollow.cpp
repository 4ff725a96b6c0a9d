#include "game/camera/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera2D.h"
#include "game/camera/HitStopTime.h"
#include "game/character/CharacterMainController.h"
#include "game/run/RunReport.h"
#include "game/objectives/DestroyableObjectCounter.h"
#include "game/skills/AnimationSkill.h"
#include "game/units/CharacterCounter.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {
constexpr float kMaxLeanX = 4.0f;          // world units the look point runs ahead at most
constexpr float kForceDownLook = -7.0f;    // world units below the feet while forcing a drop
constexpr float kMaxUpLean = 3.0f;         // world units
constexpr float kUpLeanRate = 1.5f;        // world units per second while rising
constexpr float kFallLeanShare = 1.0f / 1.5f;
constexpr float kHitAmountCap = 200.0f;
constexpr float kFightHeight = 5.0f;       // world units above or below that count as the same fight

// Packs the generation above the index, so an index used again under a new generation gives a
// different key. Generation 2 with index 5 becomes 0x200000005.
uint64_t Key(engine::ObjectId id) { return (uint64_t{id.generation} << 32) | id.index; }
}  // namespace

// A positive multiplier selects the quick form, with a 0.01 s delay and a scaled length; otherwise
// delay and minimum length are both 0.1 s. A hit of 105 freezes for 0.2 s without a multiplier and
// for 0.1 s with 0.5. The minimum also keeps the length above zero, which SlowMoBack needs because
// it divides by it.
CameraFollow::Freeze CameraFollow::FreezeFor(float amount, float hitLaghMultiplier) {
  const float a = std::clamp(amount, 0.0f, kHitAmountCap);
  if (hitLaghMultiplier > 0.0f) return {0.01f, std::max(a / 525.0f * hitLaghMultiplier, 0.01f)};
  return {0.1f, std::max(a / 525.0f, 0.1f)};
}

// x is the duration and y the strength: a hit of 150 shakes for 0.2 s by up to about 0.21 units.
engine::Vec2 CameraFollow::ShakeFor(float amount) {
  const float a = std::clamp(amount, 0.0f, kHitAmountCap);
  return {a / 750.0f, a / 700.0f};
}

float CameraFollow::ClampToLimits(float value, float lo, float hi) {
  // std::clamp is undefined when the low bound exceeds the high one, so crossed limits are handled
  // first: 10 and 4 give 7.
  if (lo > hi) return (lo + hi) * 0.5f;
  return std::clamp(value, lo, hi);
}

void CameraFollow::Awake() {
  instance = this;
  if (!camTransform)
    if (auto* cam = GetComponentInChildren<engine::Camera2D>(true)) camTransform = &cam->transform();
  // Needs camTransform settled above, since camera() goes through it. The size read here replaces
  // the field's default and becomes the base for both the shake's pulse and KeepInView.
  if (engine::Camera2D* cam = camera()) defaultCamSize = cam->orthographicSize;
  if (engine::Transform* t = camTransform.Get()) originalPos = t->localPosition();
}

void CameraFollow::Start() {
  offset = defaultOffset;
  if (!charCounter) charCounter = CharacterCounter::instance ? CharacterCounter::instance
                                                             : scene().FindObjectOfType<CharacterCounter>();
  if (CharacterCounter* counter = charCounter.Get()) {
    Listen(counter->OnPlayerRegistered, [this](engine::GameObject* g) { OnPlayerFound(g); });
    for (CharacterCounterEvent* e : {&counter->OnAllyMobRegistered, &counter->OnEnemyMobRegistered,
                                     &counter->OnEnemyBosRegistered, &counter->OnEnemyBuildingRegistered,
                                     &counter->OnPlayerBuildingRegistered})
      Listen(*e, [this](engine::GameObject* g) { Watch(g); });
    // A camera made after the player registered still learns of it.
    if (engine::GameObject* p = counter->player.Get()) OnPlayerFound(p);
  }
  if (!destroyableObject) destroyableObject = DestroyableObjectCounter::instance;
  if (DestroyableObjectCounter* props = destroyableObject.Get())
    Listen(props->OnRegistered, [this](engine::GameObject* g) { Watch(g); });
  Listen(AnimationSkill::OnCameraLock,
         [this](engine::GameObject* caster, bool lock) { CameraLockChangeForAWhile(caster, lock); });
}

void CameraFollow::OnDestroy() {
  // A scene left in the middle of a hit-stop must not take a frozen clock with it.
  if (holdingTime_ && !HitStopTime::IsStopped()) HitStopTime::Set(1.0f);
  holdingTime_ = false;
  // A newer camera may have taken over the instance already, and its registration must survive
  // this one's end.
  if (instance == this) instance = nullptr;
}

void CameraFollow::OnPlayerFound(engine::GameObject* player) {
  if (!player) return;
  defaultObjToFollow = player;
  Watch(player);
  // Only the first player found is jumped to; a later one is reached by easing.
  if (!snapped_) Snap();
  OnPlayerRegistered.Invoke();
}

void CameraFollow::Watch(engine::GameObject* unit) {
  UnitBase* core = unit ? unit->GetComponent<UnitBase>() : nullptr;
  // insert reports whether the key was new, so a unit already watched stops here. A second
  // subscription would handle each of its hits twice.
  if (!core || !watched_.insert(Key(core->objectId())).second) return;
  Listen(core->OnTakeHit, [this](const Hit* hit, engine::GameObject* who) { UnitBase_OnTakeHit(hit, who); });
}

// Looked up on each call instead of being cached, and null when camTransform is empty or carries
// no Camera2D, so callers must check the result.
engine::Camera2D* CameraFollow::camera() const {
  engine::Transform* t = camTransform.Get();
  return t ? t->gameObject().GetComponent<engine::Camera2D>() : nullptr;
}

void CameraFollow::CameraLockChangeForAWhile(engine::GameObject* objToLock, bool isChange) {
  if (isChange) {
    objectToFollow = objToLock;
    return;
  }
  CharacterCounter* counter = charCounter.Get();
  // Releasing the lock prefers the registry's current player, which may be newer than the fighter
  // remembered here.
  objectToFollow = counter ? counter->player.Get() : defaultObjToFollow.Get();
}

// The sideways lean is the body's horizontal velocity, which LookTarget caps. The vertical lean is
// 0 on the ground or without Stats, grows slowly while rising or near the top of a jump, and
// follows the fall speed once the body drops at 1 unit per second or faster.
engine::Vec2 CameraFollow::CameraCondong() {
  engine::GameObject* g = objectToFollow.Get();
  if (!g) return {};
  const engine::Rigidbody2D* rb = g->GetComponent<engine::Rigidbody2D>();
  const engine::Vec2 v = rb ? rb->velocity() : engine::Vec2{};
  const Stats* stats = g->GetComponent<Stats>();
  if (!stats || stats->onGround) return {v.x, 0.0f};
  if (v.y > -1.0f) {
    valueDownFloat = 0.0f;
    // Kept through landing: only a fall or a forced drop clears it.
    if (valueUpfloat < kMaxUpLean) valueUpfloat += engine::Time::unscaledDeltaTime() * kUpLeanRate;
    return {v.x, valueUpfloat};
  }
  valueUpfloat = 0.0f;
  return {v.x, v.y * kFallLeanShare};
}

float CameraFollow::FightLean() const {
  const engine::GameObject* g = objectToFollow.Get();
  const CharacterCounter* counter = charCounter.Get();
  const UnitBase* self = g ? g->GetComponent<UnitBase>() : nullptr;
  if (!self || !counter || fightReach <= 0.0f || fightPull <= 0.0f) return 0.0f;
  const engine::Vec2 at = g->transform().position();
  // Weighted by nearness, so a foe walking into reach eases the view over instead of
  // jumping it; one foe close by pulls fully, a crowd no more than that.
  float weight = 0.0f, sum = 0.0f;
  auto consider = [&](const engine::GameObject* foe) {
    const UnitBase* u = foe ? foe->GetComponent<UnitBase>() : nullptr;
    if (!u || !u->isAlive || u->unitFaction == self->unitFaction) return;
    const engine::Vec2 d = foe->transform().position() - at;
    // One fallen off the street or fighting on a roof far above is not in this fight.
    if (std::fabs(d.y) > kFightHeight) return;
    const float w = 1.0f - std::fabs(d.x) / fightReach;
    if (w <= 0.0f) return;
    weight += w;
    sum += w * d.x;
  };
  if (self->unitFaction == Faction::player) {
    for (const auto* list : {&counter->enemyMob, &counter->enemyBos, &counter->enemyBuilding})
      for (const auto& foe : *list) consider(foe.Get());
  } else {
    consider(counter->player.Get());
    for (const auto& foe : counter->allyMob) consider(foe.Get());
  }
  if (weight <= 0.0f) return 0.0f;
  return fightPull * (sum / weight) * std::min(weight, 1.0f);
}

engine::Vec2 CameraFollow::RandomInUnitCircle() {
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  // Draws points in the square until one lands inside the circle, which spreads them evenly over
  // the disc. (0.9, 0.9) has a squared length of 1.62 and is drawn again.
  for (;;) {
    const engine::Vec2 p{d(shakeRandom_), d(shakeRandom_)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

// Uses camTransform without a check, so LateUpdate must test it first.
void CameraFollow::Shake() {
  engine::Transform* t = camTransform.Get();
  engine::Camera2D* cam = camera();
  if (shakeDuration > 0.0f) {
    // Each frame's displacement starts from the resting position, so the random steps never add up
    // to a drift.
    t->SetLocalPosition(originalPos + RandomInUnitCircle() * shakeAmount);
    // The view only grows, in whole steps of the strength: with a base of 5 and a strength of 0.1
    // it lies between 5 and 5.4.
    if (cam) cam->orthographicSize = defaultCamSize + shakeAmount * std::uniform_int_distribution<int>(0, 4)(shakeRandom_);
    shakeDuration -= engine::Time::unscaledDeltaTime() * decreaseFactor;
    // The shake's last frame puts the camera back where it rests.
    if (shakeDuration <= 0.0f) {
      shakeDuration = 0.0f;
      t->SetLocalPosition(originalPos);
      if (cam) cam->orthographicSize = defaultCamSize;
    }
    return;
  }
  shakeDuration = 0.0f;
  if (cam) cam->orthographicSize = defaultCamSize;
}

engine::Vec2 CameraFollow::LookTarget() {
  engine::GameObject* g = objectToFollow.Get();
  auto* hub = g ? g->GetComponent<CharacterMainController>() : nullptr;
  if (!g || (hub && !hub->CekStatusCanUse(SkillType::Move))) {
    offset = defaultOffset;
  } else if (isForceDown) {
    valueUpfloat = valueDownFloat = 0.0f;
    offset.y = kForceDownLook;
  } else {
    offset = defaultOffset + CameraCondong();
    offset.x = std::clamp(offset.x, -kMaxLeanX, kMaxLeanX);
  }
  // The fight goes on while its fighter swings or reels, when the run's lean is gone.
  if (g) offset.x = std::clamp(offset.x + FightLean(), -kMaxLeanX, kMaxLeanX);
  return g ? g->transform().position() : transform().position();
}

engine::Vec2 CameraFollow::KeepInView(engine::Vec2 rig, engine::Vec2 target) const {
  // Measured with the resting size, so a shake's pulse does not shift these bounds.
  const float halfH = defaultCamSize;
  const float halfW = defaultCamSize * engine::Camera2D::kAspect;
  // When the view is too small for the margins, the feet win.
  const float above = std::min(keepInViewAbove, 2.0f * halfH - keepInViewBelow);
  // With a half height of 5 and the default margins, the rig may sit from 2.6 below the feet to
  // 4.7 above them. The max keeps the upper bound from falling under the lower one, as std::clamp
  // requires.
  rig.y = std::clamp(rig.y, target.y + above - halfH, std::max(target.y + above - halfH, target.y - keepInViewBelow + halfH));
  const float side = std::min(keepInViewSide, halfW);
  rig.x = std::clamp(rig.x, target.x + side - halfW, target.x - side + halfW);
  return rig;
}

engine::Vec2 CameraFollow::WithinLimits(engine::Vec2 rig, const engine::Vec2* followed) const {
  rig.x = ClampToLimits(rig.x, minXLimit, maxXLimit);
  rig.y = ClampToLimits(rig.y, minYLimit, maxYLimit);
  // Sideways the fighter beats the limits: a section's limits may frame less street than
  // its walls enclose, and a fighter by the wall must not stand half out of view. Up and
  // down the limits hold, so a fall into a chasm leaves the view instead of dragging it
  // under the street.
  if (followed) rig.x = KeepInView(rig, *followed).x;
  return rig;
}

void CameraFollow::Snap() {
  if (!objectToFollow) objectToFollow = defaultObjToFollow;
  engine::GameObject* g = objectToFollow.Get();
  if (!g) return;
  snapped_ = true;
  offset = defaultOffset;
  const engine::Vec2 t = g->transform().position();
  engine::Vec2 p = t + offset;
  p = WithinLimits(p, &t);
  transform().SetPosition(p);
  OnCameraMoved.Invoke(p);
}

void CameraFollow::LateUpdate() {
  if (!camTransform) return;
  if (!objectToFollow && defaultObjToFollow) objectToFollow = defaultObjToFollow;
  Shake();
  const engine::Vec2 target = LookTarget();
  if (!defaultObjToFollow) return;
  const float dt = engine::Time::unscaledDeltaTime();
  const engine::Vec2 at = transform().position();
  engine::Vec2 next{at.x + (target.x + offset.x - at.x) * std::min(1.0f, xSpeed * dt),
                    at.y + (target.y + offset.y - at.y) * std::min(1.0f, ySpeed * dt)};
  if (objectToFollow) next = KeepInView(next, target);
  next = WithinLimits(next, objectToFollow ? &target : nullptr);
  transform().SetPosition(next);
  OnCameraMoved.Invoke(next);
}

void CameraFollow::UnitBase_OnTakeHit(const Hit* hit, engine::GameObject* unit) {
  if (!hit) return;
  CharacterCounter* counter = charCounter.Get();
  engine::GameObject* player = counter ? counter->player.Get() : defaultObjToFollow.Get();
  // Fights between other units leave the camera alone: the player must be the source or the one
  // struck.
  if (!player || (hit->hitSource.Get() != player && unit != player)) return;
  const engine::Vec2 shake = ShakeFor(hit->amount);
  if (engine::Transform* t = camTransform.Get()) {
    // A shake that starts over another one keeps the calm spot, not a shaken one.
    if (shakeDuration <= 0.0f) originalPos = t->localPosition();
    shakeDuration = shake.x;
    shakeAmount = shake.y;
  }
  // The shake above starts even while time is stopped elsewhere; only the freeze is skipped.
  if (HitStopTime::IsStopped()) return;
  const Freeze f = FreezeFor(hit->amount, hit->hitLaghMultiplier);
  // Counted when the freeze is requested, so one that gives up after its delay is included.
  ++freezeCount;
  lastFreezeDelay = f.delay;
  lastFreezeLength = f.length;
  StartCoroutine(FreezeTakeHit(f.delay, f.length));
}

engine::Routine CameraFollow::FreezeTakeHit(float timeToFreeze, float hitTimeStopDuration) {
  co_await engine::WaitForSeconds(timeToFreeze);
  // Time stopped by someone else meanwhile stays theirs to start again.
  if (HitStopTime::IsStopped()) co_return;
  HitStopTime::Set(0.0f);
  holdingTime_ = true;
  StartCoroutine(SlowMoBack(hitTimeStopDuration));
}

engine::Routine CameraFollow::SlowMoBack(float hitTimeStopDuration) {
  // One return runs at a time. A freeze that lands during it is brought back by the return already
  // running, which also clears holdingTime_.
  if (flagSlowmo) co_return;
  flagSlowmo = true;
  const float d = hitTimeStopDuration;
  // Real time is needed here, because the game's clock stands at 0.
  co_await engine::WaitForSecondsRealtime(d);
  for (float t = 0.0f; t < d;) {
    // t advances only while nobody else has stopped time, so a pause suspends the ramp where it
    // was. With d at 0.2, t at 0.05 gives a scale of 0.25; the whole hit-stop lasts about twice d.
    if (!HitStopTime::IsStopped()) {
      HitStopTime::Set(t / d);
      t += engine::Time::unscaledDeltaTime();
    }
    co_await engine::NextFrame{};
  }
  flagSlowmo = false;
  holdingTime_ = false;
  // A pause that began during the return owns the clock now; it starts time itself.
  if (!HitStopTime::IsStopped()) HitStopTime::Set(1.0f);
}

SIDEBRAWL_COMPONENT(CameraFollow);

namespace {
// The constant exists for its initialiser, which registers the report section; the inner function
// reads the camera later, when it is called.
const bool kReportSection = [] {
  RunReport::AddSection("camera", [](nlohmann::json& r) {
    const CameraFollow* c = CameraFollow::instance;
    if (!c) {
      r["camera"] = nullptr;
      return;
    }
    const engine::Camera2D* cam = c->camera();
    // The live size is reported, so a running shake shows up in the half height.
    const float halfH = cam ? cam->orthographicSize : c->defaultCamSize;
    const engine::Vec2 p = cam ? cam->transform().position() : c->transform().position();
    r["camera"] = {{"position", {p.x, p.y}},
                   {"halfWidth", halfH * engine::Camera2D::kAspect},
                   {"halfHeight", halfH},
                   {"offset", {c->offset.x, c->offset.y}},
                   {"freezes", c->freezeCount},
                   {"lastFreezeDelay", c->lastFreezeDelay},
                   {"lastFreezeLength", c->lastFreezeLength},
                   {"timeScale", engine::Time::timeScale()}};
  });
  return true;
}();
}  // namespace

}  // namespace game
