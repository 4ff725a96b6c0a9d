/*
 * Runs a pooled projectile from being enabled to being switched off. Enabling resets the hit flag
 * and velocity and arms the lifetime timer; launching then picks the target layers, turns the
 * sprite and adds an impulse. Contact with a unit on those layers applies the hit and ends the
 * shot, while solid scenery only ends it. Side and hit must be set before launching, because the
 * layers and the push direction are worked out from them there.
 */
#include "game/skills/Bullet.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/props/EffectPooler.h"
#include "game/skills/AreaQuery.h"
#include "game/units/UnitBase.h"

namespace game {

void Bullet::Awake() {
  rb = GetComponent<engine::Rigidbody2D>();
  layerMaskSolid = engine::LayerMask::GetMask({"Ground", "Solid", "WallLimit", "StageDoor"});
}

void Bullet::OnEnable() {
  ClearTrailOrLog();
  isHitted = false;
  ResetMotion();
  ScheduleDisable(kLifetime);
}

bool Bullet::ClearTrail() {
  auto* trail = GetComponentInChildren<engine::TrailRenderer>(true);
  if (!trail) return false;
  trail->Clear();
  return true;
}

void Bullet::ClearTrailOrLog() {
  if (!ClearTrail()) engine::Log::Debug("Ga ada Trail");
}

void Bullet::ScheduleDisable(float seconds) {
  // The pending timer goes first, so scheduling again replaces the old end instead of leaving an
  // earlier one to cut the flight short.
  CancelInvoke("DisableBullet");
  Invoke("DisableBullet", seconds, [this] { DisableBullet(); });
}

void Bullet::ResetMotion() { SetVelocity({0.0f, 0.0f}); }

void Bullet::SetVelocity(engine::Vec2 v) {
  if (engine::Rigidbody2D* body = rb.Get()) body->SetVelocity(v);
}

void Bullet::AddImpulse(engine::Vec2 impulse) {
  if (engine::Rigidbody2D* body = rb.Get()) body->AddForce(impulse, engine::ForceMode2D::Impulse);
}

engine::LayerMask Bullet::OpponentLayers(Faction s, engine::LayerMask current, bool withProps) {
  engine::LayerMask props = withProps ? engine::LayerMask::GetMask({"DestroyableItem"}) : engine::LayerMask();
  if (s == Faction::player) return engine::LayerMask::GetMask({"Enemy"}) | props;
  if (s == Faction::enemy) return engine::LayerMask::GetMask({"Player"}) | props;
  return current;
}

void Bullet::InitializeLayers() { targetedLayers = OpponentLayers(side, targetedLayers); }

bool Bullet::IsInLayerMask(const engine::GameObject& obj, engine::LayerMask layerMask) {
  return layerMask.Contains(obj.layer());
}

void Bullet::Launch(float direction, engine::Vec2) {
  InitializeLayers();
  ClearTrail();
  engine::Transform& t = transform();
  engine::Vec2 s = t.localScale();
  // The sprite faces the way it flies.
  t.SetLocalScale({std::fabs(s.x) * direction, s.y});
  // An impulse adds to the current velocity, so the launch speed relies on the reset done when the
  // shot was enabled.
  AddImpulse({speed * direction, 0.0f});
  // Dropping the old sign first makes the result independent of the previous flight: a force.x of
  // -4 launched with direction 1 becomes 4.
  hit.force.x = std::fabs(hit.force.x) * direction;
}

void Bullet::SetShot(Faction shotSide, const Hit& shotHit) {
  side = shotSide;
  hit = shotHit;
}

void Bullet::LaunchToTarget(engine::Vec2 target) {
  Launch(target.x >= transform().position().x ? 1.0f : -1.0f, {});
}

void Bullet::OnContact(engine::Collider2D& other) {
  // A shot touching two units at once can report both; after the first hit the flag makes the
  // second contact do nothing.
  if (isHitted) return;
  engine::GameObject& obj = other.gameObject();
  if (IsInLayerMask(obj, targetedLayers)) {
    // A prop without a unit core on a target layer does not stop the shot.
    UnitBase* unit = area::UnitOf(&other);
    if (!unit) return;
    hit.ApplyHitUnitBase(&unit->gameObject());
    isHitted = true;
    DisableBullet();
  } else if (IsInLayerMask(obj, layerMaskSolid)) {
    DisableBullet();
  }
}

void Bullet::DisableBullet() {
  // Without this, a shot ended early by contact could be taken from the pool again and switched
  // off mid-flight by its old timer.
  CancelInvoke("DisableBullet");
  ResetMotion();
  gameObject().SetActive(false);
}

engine::GameObject* Bullet::SpawnEffect(const engine::Template* effect, engine::Vec2 pos) {
  if (!effect || !EffectPooler::instance) return nullptr;
  return EffectPooler::instance->Generate(effect->name(), pos);
}

void Bullet::HitUnitsAround(engine::Vec2 centre, float radius, bool setIntensity, bool skillKnockdown) {
  // Copied as refs: a unit that dies here may run queries of its own.
  const auto& found = area::UnitsInCircle(scene(), centre, radius, targetedLayers);
  std::vector<engine::Ref<UnitBase>> units(found.begin(), found.end());
  for (auto& r : units) {
    UnitBase* unit = r.Get();
    if (!unit) continue;
    // A unit exactly at the centre counts as left and is pushed by -|force.x|, whereas
    // area::PushForce would send it right.
    bool right = unit->transform().position().x > centre.x;
    if (setIntensity) hit.intensity = right ? 1.0f : -1.0f;
    hit.force.x = right ? std::fabs(hit.force.x) : -std::fabs(hit.force.x);
    // These values are written into the shot's own hit, so they stay set after the loop until a
    // new hit is assigned.
    if (skillKnockdown) {
      hit.hitType = AttackType::Skill;
      hit.isKnockdownHit = true;
    }
    hit.ApplyHitUnitBase(&unit->gameObject());
  }
}

SIDEBRAWL_COMPONENT(Bullet);

}  // namespace game
