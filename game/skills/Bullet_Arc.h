#pragma once
// A lobbed shot that bursts where it comes down: on ground, a platform it falls onto,
// or an opposing unit; every unit within `radius` of the burst takes the hit.
#include "game/skills/ArcSolution.h"
#include "game/skills/Bullet.h"

namespace game {

class Bullet_Arc : public Bullet {
 public:
  float LaunchAngle = 0.0f;  // degrees, from the last launch
  const engine::Template* fxExplosion = nullptr;
  engine::LayerMask mineDetectLayermask;
  engine::LayerMask mineSetLayermask;
  float radius = 1.5f;  // world units

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    Bullet::Describe(f);
    f.Field("fxExplosion", &Bullet_Arc::fxExplosion)
        .Field("radius", &Bullet_Arc::radius).Range(0, engine::Limits::kDistance);
  }

  void OnEnable() override;
  using Bullet::Launch;
  void Launch(engine::Vec2 targetPos);
  void LaunchToTarget(engine::Vec2 target) override { Launch(target); }
  void HitSplash();

  // The arc launch shared with Bullet_Mine: velocity along the arc solution, rotation
  // reset. Returns the solution it used.
  static ArcLaunch LaunchOnArc(Bullet& shot, engine::Vec2 targetPos);
  // Target and detection masks by side; both settle on "Ground" and "Platform".
  static void ArcLayers(Faction side, engine::LayerMask& targeted, engine::LayerMask& detect,
                        engine::LayerMask& settle);

 protected:
  void OnContact(engine::Collider2D& other) override;
};

}  // namespace game
