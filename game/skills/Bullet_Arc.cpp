/*
 * Throws a shot along a solved arc and turns its first valid contact into an area hit. Launch
 * refreshes the layer masks, stops the body and hands over to LaunchOnArc, which sets the starting
 * velocity. From then on OnContact decides which colliders count, and HitSplash deals the damage
 * and ends the shot. The mask and launch steps are static because the mine uses them too.
 */
#include "game/skills/Bullet_Arc.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

// For a side other than player or enemy, targeted and detect keep what they held; settle is
// overwritten for every side.
void Bullet_Arc::ArcLayers(Faction s, engine::LayerMask& targeted, engine::LayerMask& detect,
                           engine::LayerMask& settle) {
  if (s == Faction::player) {
    targeted = detect = engine::LayerMask::GetMask({"Enemy", "DestroyableItem"});
  } else if (s == Faction::enemy) {
    targeted = detect = engine::LayerMask::GetMask({"Player"});
  }
  settle = engine::LayerMask::GetMask({"Ground", "Platform"});
}

void Bullet_Arc::OnEnable() {
  Bullet::OnEnable();
  ArcLayers(side, targetedLayers, mineDetectLayermask, mineSetLayermask);
}

ArcLaunch Bullet_Arc::LaunchOnArc(Bullet& shot, engine::Vec2 targetPos) {
  engine::Transform& t = shot.transform();
  // Up is read before the rotation is reset below, so the arc is solved with the tilt the shot had
  // on arrival.
  engine::Vec2 up = t.TransformDirection({0.0f, 1.0f});
  ArcLaunch arc = ArcSolution::Solve(t.position(), targetPos, up, ArcSolution::kGravity, engine::Time::fixedDeltaTime());
  // Face the target; the flight itself keeps the rotation at identity.
  t.SetRotation(0.0f);
  if (engine::Rigidbody2D* body = shot.rb.Get()) {
    body->SetRotation(0.0f);
    body->SetVelocity(arc.velocity);
  }
  return arc;
}

void Bullet_Arc::Launch(engine::Vec2 targetPos) {
  // The masks depend on side, so they are built again here in case it changed after OnEnable.
  ArcLayers(side, targetedLayers, mineDetectLayermask, mineSetLayermask);
  ClearTrail();
  SetVelocity({0.0f, 0.0f});
  LaunchAngle = LaunchOnArc(*this, targetPos).launchAngle;
}

void Bullet_Arc::OnContact(engine::Collider2D& other) {
  if (isHitted) return;
  engine::GameObject& obj = other.gameObject();
  if (obj.CompareTag("Platform")) {
    engine::Rigidbody2D* body = rb.Get();
    // A rising shot passes through the platform, so it can be lobbed up from below. At y velocity
    // 2 it flies on; at 0 or -3 it bursts, as it does without a body.
    if (body && body->velocity().y > 0.0f) {
      engine::Log::Debug("Tembuskan Platform");
      return;
    }
    HitSplash();
    return;
  }
  // Walls are flown past: only what it lands on or a target sets it off.
  if (IsInLayerMask(obj, mineDetectLayermask) || IsInLayerMask(obj, mineSetLayermask)) HitSplash();
}

void Bullet_Arc::HitSplash() {
  // Set before any damage is dealt, so a contact raised while the hits go out is ignored by
  // OnContact.
  isHitted = true;
  engine::Vec2 at = transform().position();
  if (engine::GameObject* fx = SpawnEffect(fxExplosion, at)) fx->transform().SetLocalScale({radius, radius});
  HitUnitsAround(at, radius, true, false);
  DisableBullet();
}

SIDEBRAWL_COMPONENT(Bullet_Arc);

}  // namespace game
