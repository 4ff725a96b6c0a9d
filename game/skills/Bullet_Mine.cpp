/*
 * Runs a thrown mine through flight, resting, warning and blast. In flight OnContact either
 * explodes it on a target or calls MineSet; once set, contacts are ignored and Update watches the
 * surroundings instead. Update starts Detected once, which waits and then calls Explode. The flags
 * isMineSet, isTargetDetected and isHitted mark the stages, and OnEnable clears all three for the
 * next throw.
 */
#include "game/skills/Bullet_Mine.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/skills/AreaQuery.h"
#include "game/skills/Bullet_Arc.h"

namespace game {

void Bullet_Mine::OnEnable() {
  ClearTrailOrLog();
  isHitted = false;
  // MineSet turns gravity off, so a reused mine needs it back before it can fly an arc.
  if (engine::Rigidbody2D* body = rb.Get()) body->SetGravityScale(1.0f);
  ResetMotion();
  isMineSet = false;
  isTargetDetected = false;
  if (engine::GameObject* g = mineSprite.Get()) g->SetActive(true);
  if (engine::GameObject* g = mineOnGround.Get()) g->SetActive(false);
}

void Bullet_Mine::InitializeLayers() {
  Bullet_Arc::ArcLayers(side, targetedLayers, mineDetectLayermask, mineSetLayermask);
}

void Bullet_Mine::Launch(engine::Vec2 targetPos) {
  InitializeLayers();
  ClearTrail();
  SetVelocity({0.0f, 0.0f});
  LaunchAngle = Bullet_Arc::LaunchOnArc(*this, targetPos).launchAngle;
}

void Bullet_Mine::OnContact(engine::Collider2D& other) {
  if (isHitted || isMineSet) return;
  engine::GameObject& obj = other.gameObject();
  if (obj.CompareTag("Platform")) {
    engine::Rigidbody2D* body = rb.Get();
    // Settles only when level or falling; a mine moving up at 1 passes through the platform and
    // can settle on the way down.
    if (!body || body->velocity().y <= 0.0f) MineSet();
    return;
  }
  UnitBase* unit = area::UnitOf(&other);
  if (IsInLayerMask(obj, targetedLayers)) {
    // A collider on a target layer that belongs to no unit neither sets off the mine nor lets it
    // settle.
    if (unit) Explode();
    return;
  }
  // Never on itself or on the fighter that threw it.
  if (&obj == &gameObject() || &obj == hit.hitSource.Get()) return;
  if (IsInLayerMask(obj, mineSetLayermask) && !unit) MineSet();
}

void Bullet_Mine::MineSet() {
  SetVelocity({0.0f, 0.0f});
  // With gravity at 0 and the velocity cleared, the mine stays where it touched down.
  if (engine::Rigidbody2D* body = rb.Get()) body->SetGravityScale(0.0f);
  isMineSet = true;
  if (engine::GameObject* g = mineSprite.Get()) g->SetActive(false);
  if (engine::GameObject* g = mineOnGround.Get()) g->SetActive(true);
}

void Bullet_Mine::Update() {
  if (!isMineSet || isTargetDetected || isHitted) return;
  // A nearby target triggers the mine at once, whatever is left on the countdown. The countdown
  // runs only in frames with no target near; with 0.01 s left and a 0.02 s frame it drops to
  // -0.01, and the next Update triggers.
  bool targetNear = area::CountColliders(scene(), transform().position(), radius, mineDetectLayermask) > 0;
  if (!targetNear && mineAutoExplodeTimeAmount > 0.0f) {
    mineAutoExplodeTimeAmount -= engine::Time::deltaTime();
    return;
  }
  // Keeps later frames from starting a second warning.
  isTargetDetected = true;
  StartCoroutine(Detected());
}

// Once begun, the warning is not called off if the target walks away.
engine::Routine Bullet_Mine::Detected() {
  if (engine::GameObject* g = mineOnGround.Get()) g->SetActive(false);
  SpawnEffect(fxIndicatorExplode, transform().position());
  co_await engine::WaitForSeconds{kWarning};
  Explode();
}

void Bullet_Mine::Explode() {
  // Makes a second call harmless, so one throw deals its damage once.
  if (isHitted) return;
  isHitted = true;
  // The pivot moves only the visual effect; damage is measured from the mine itself.
  engine::Vec2 pivot = minesetExplodePivot ? minesetExplodePivot->position() : transform().position();
  if (engine::GameObject* fx = SpawnEffect(fxExplode, pivot)) fx->transform().SetLocalScale({radius, radius});
  HitUnitsAround(transform().position(), radius, false, true);
  DisableBullet();
}

SIDEBRAWL_COMPONENT(Bullet_Mine);

}  // namespace game
