#pragma once
// A lobbed mine: it settles on the ground or a platform it falls onto, waits until an
// opposing unit comes within `radius` (or its countdown runs out), flashes a warning
// for 0.9 s and blows up, knocking down every unit in range. It has no lifetime.
#include "engine/core/Routine.h"
#include "game/skills/Bullet.h"

namespace game {

class Bullet_Mine : public Bullet {
 public:
  static constexpr float kWarning = 0.9f;  // seconds from trigger to blast

  float mineAutoExplodeTimeAmount = 5.0f;  // seconds on the ground before it goes off anyway
  engine::Ref<engine::GameObject> mineOnGround;  // the look of a set mine
  engine::Ref<engine::GameObject> mineSprite;    // the look in flight
  const engine::Template* fxIndicatorExplode = nullptr;
  const engine::Template* fxExplode = nullptr;
  engine::Ref<engine::Transform> minesetExplodePivot;
  float LaunchAngle = 0.0f;
  bool isMineSet = false;
  bool isTargetDetected = false;
  engine::LayerMask mineSetLayermask;
  engine::LayerMask mineDetectLayermask;
  float radius = 2.0f;  // world units

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    Bullet::Describe(f);
    f.Field("mineAutoExplodeTimeAmount", &Bullet_Mine::mineAutoExplodeTimeAmount).Range(0, engine::Limits::kDuration)
        .Field("mineOnGround", &Bullet_Mine::mineOnGround)
        .Field("mineSprite", &Bullet_Mine::mineSprite)
        .Field("fxIndicatorExplode", &Bullet_Mine::fxIndicatorExplode)
        .Field("fxExplode", &Bullet_Mine::fxExplode)
        .Field("minesetExplodePivot", &Bullet_Mine::minesetExplodePivot)
        .Field("radius", &Bullet_Mine::radius).Range(0, engine::Limits::kDistance);
  }

  void OnEnable() override;
  void Update() override;
  void InitializeLayers() override;
  using Bullet::Launch;
  void Launch(engine::Vec2 targetPos);
  void LaunchToTarget(engine::Vec2 target) override { Launch(target); }
  void MineSet();
  void Explode();

 protected:
  void OnContact(engine::Collider2D& other) override;

 private:
  engine::Routine Detected();
};

}  // namespace game
