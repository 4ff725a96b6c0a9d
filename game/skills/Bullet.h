#pragma once
// A pooled projectile: a 2D body with a trigger collider that hands its Hit to the
// first opposing unit it touches and switches itself off (which returns it to the
// effect pool). The base flies straight along the launcher's facing.
//
// Launch protocol: take it from EffectPooler by name (its enabled step has then run),
// set `side`, set `hit` (or fill the authored one), optionally turn it, then Launch
// (facing, aim vector) - or, for arcs and mines, Launch(target point).
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "game/character/CharacterCombat.h"
#include "game/units/Hit.h"
#include "game/units/UnitEnums.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class Template;
}  // namespace engine

namespace game {

class UnitBase;

class Bullet : public engine::Component, public CombatProjectile {
 public:
  static constexpr float kLifetime = 7.0f;  // seconds a shot flies before it ends by itself

  engine::Ref<engine::Rigidbody2D> rb;
  engine::LayerMask targetedLayers;
  engine::LayerMask layerMaskSolid;
  Faction side = Faction::player;
  float speed = 10.0f;  // impulse at launch
  Hit hit;
  bool isHitted = false;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("side", &Bullet::side)
        .Field("speed", &Bullet::speed).Range(0, engine::Limits::kSpeed)
        .Field("hit", &Bullet::hit);
  }

  void Awake() override;
  // The enabled step: a pooled shot starts clean each time it is taken.
  void OnEnable() override;
  // Also CombatProjectile's launch: direction = the launcher's facing, forceDirection
  // the aim (unused by straight shots).
  void Launch(float direction, engine::Vec2 forceDirection) override;
  virtual void InitializeLayers();
  virtual void DisableBullet();
  void OnTriggerEnter2D(engine::Collider2D& other) override { OnContact(other); }

  // CombatProjectile, for the basic attacks' shots.
  void SetShot(Faction shotSide, const Hit& shotHit) override;
  // Straight shots fly toward the target's side; arcs and mines lob onto it.
  void LaunchToTarget(engine::Vec2 target) override;

  static bool IsInLayerMask(const engine::GameObject& obj, engine::LayerMask layerMask);
  // "Enemy" or "Player" by side, plus "DestroyableItem"; other sides leave `current`.
  static engine::LayerMask OpponentLayers(Faction side, engine::LayerMask current, bool withProps = true);

 protected:
  virtual void OnContact(engine::Collider2D& other);
  // Clears a trail among the children; false when there is none.
  bool ClearTrail();
  void ClearTrailOrLog();
  // Arms the lifetime: DisableBullet (the most derived one) after `seconds`.
  void ScheduleDisable(float seconds);
  void ResetMotion();
  void SetVelocity(engine::Vec2 v);
  void AddImpulse(engine::Vec2 impulse);
  // A pooled effect by its template's name at `pos`; nullptr without a pool or template.
  static engine::GameObject* SpawnEffect(const engine::Template* effect, engine::Vec2 pos);
  // Area hit of bursts and mines: every unit within `radius` on targetedLayers, pushed
  // away from the shot horizontally.
  void HitUnitsAround(engine::Vec2 centre, float radius, bool setIntensity, bool skillKnockdown);
};

}  // namespace game
