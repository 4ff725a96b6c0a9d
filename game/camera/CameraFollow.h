#pragma once
// The battle camera rig. Every frame it eases toward the followed fighter, leaning ahead
// of its run and up or down with its jumps, inside the section's limits; when the player
// deals or takes a hit it shakes, pulses the view's size and stops game time for a
// moment (the hit-stop), then brings time back linearly. It works on unscaled time, so
// it keeps moving while the game is frozen.
//
// Hook-up: on the rig object; the camera (a Camera2D) sits on a child, `camTransform`,
// which the shake displaces, so the rig's own position is the calm look point.
#include <random>
#include <unordered_set>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/input/PlayerController.h"
#include "game/units/Hit.h"

namespace engine {
class Camera2D;
}

namespace game {

class CharacterCounter;
class DestroyableObjectCounter;

using CamEvent = engine::Event<>;

class CameraFollow : public engine::Component, public CameraForceDown {
 public:
  // The last camera created; cleared when it goes.
  static inline CameraFollow* instance = nullptr;

  engine::Ref<CharacterCounter> charCounter;       // the scene's registry when not authored
  engine::Ref<DestroyableObjectCounter> destroyableObject;  // the scene's when not authored
  engine::Ref<engine::GameObject> defaultObjToFollow;  // the player's fighter, from the registry
  engine::Ref<engine::GameObject> objectToFollow;  // falls back to defaultObjToFollow
  engine::Vec2 offset;                             // world units from the followed feet
  engine::Vec2 defaultOffset{0.0f, 2.0f};
  float xSpeed = 3.0f, ySpeed = 3.0f;              // 1/s: share of the gap closed per second
  float minXLimit = -1000.0f, maxXLimit = 1000.0f; // rig position bounds, world units
  float minYLimit = -1000.0f, maxYLimit = 1000.0f;
  engine::Ref<engine::Transform> camTransform;     // the child camera; found below when not authored
  float defaultCamSize = 5.0f;                     // the camera's half height at creation, world units
  float shakeDuration = 0.1f;                      // s
  float shakeAmount = 0.7f;                        // world units
  float decreaseFactor = 1.0f;
  // How much of the followed fighter must stay inside the calm view, world units from
  // its feet: the head above, the feet below, the body to each side. A fast fall leans
  // the look point far below, and the rig's easing trails a wall jump; neither may lose
  // the player off an edge.
  float keepInViewAbove = 2.4f, keepInViewBelow = 0.3f, keepInViewSide = 0.8f;
  // The fight's pull: foes within `fightReach` (world units) of the followed fighter draw
  // the look point `fightPull` of the way toward them, nearer foes more. Foes mostly come
  // from ahead, and a view centred on the player alone leaves them at the screen's edge,
  // under the thumbs' buttons.
  float fightReach = 7.0f;
  float fightPull = 0.5f;

  CamEvent OnPlayerRegistered;
  // Raised every frame after the rig has moved, with its position (the parallax layers).
  engine::Event<engine::Vec2> OnCameraMoved;

  engine::Vec2 originalPos;   // the camera's local position when the running shake began
  bool flagSlowmo = false;    // a slow-motion return is running
  bool isForceDown = false;   // the player forces a drop in the air
  float valueUpfloat = 0.0f;  // upward lean while airborne, world units
  float valueDownFloat = 0.0f;

  // Hit-stops started and the last one's delay and length, seconds (the run report).
  int freezeCount = 0;
  float lastFreezeDelay = 0.0f;
  float lastFreezeLength = 0.0f;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("charCounter", &CameraFollow::charCounter)
        .Field("destroyableObject", &CameraFollow::destroyableObject)
        .Field("defaultOffset", &CameraFollow::defaultOffset).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("xSpeed", &CameraFollow::xSpeed).Range(0, engine::Limits::kSpeed)
        .Field("ySpeed", &CameraFollow::ySpeed).Range(0, engine::Limits::kSpeed)
        .Field("minXLimit", &CameraFollow::minXLimit).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("maxXLimit", &CameraFollow::maxXLimit).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("minYLimit", &CameraFollow::minYLimit).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("maxYLimit", &CameraFollow::maxYLimit).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("camTransform", &CameraFollow::camTransform)
        .Field("keepInViewAbove", &CameraFollow::keepInViewAbove).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("keepInViewBelow", &CameraFollow::keepInViewBelow).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("keepInViewSide", &CameraFollow::keepInViewSide).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
        .Field("fightReach", &CameraFollow::fightReach).Range(0, engine::Limits::kDistance)
        .Field("fightPull", &CameraFollow::fightPull).Range(0, 1);
  }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // true: follow `objToLock` (a fighter performing its ultimate); false: the player again.
  void CameraLockChangeForAWhile(engine::GameObject* objToLock, bool isChange);
  // The lean of the look point, world units, from the followed body's motion.
  engine::Vec2 CameraCondong();
  // The fight's horizontal pull on the look point, world units (see fightPull).
  float FightLean() const;
  void SetForceDown(bool value) override { isForceDown = value; }
  // The hit handler every registered unit's OnTakeHit calls.
  void UnitBase_OnTakeHit(const Hit* hit, engine::GameObject* unit);
  // Subscribes to a unit's hits once, however often it registers.
  void Watch(engine::GameObject* unit);

  // The hit-stop's timing for a hit of `amount` with its lag multiplier, seconds.
  struct Freeze {
    float delay = 0.0f;
    float length = 0.0f;
  };
  static Freeze FreezeFor(float amount, float hitLaghMultiplier);
  // The shake a hit of `amount` starts: seconds and world units.
  static engine::Vec2 ShakeFor(float amount);
  // The limits may cross while sections change hands; crossed limits hold the middle.
  static float ClampToLimits(float value, float lo, float hi);

  engine::Camera2D* camera() const;
  // Jumps straight to the followed fighter (first sight of the player).
  void Snap();

 private:
  engine::Routine FreezeTakeHit(float timeToFreeze, float hitTimeStopDuration);
  engine::Routine SlowMoBack(float hitTimeStopDuration);
  void OnPlayerFound(engine::GameObject* player);
  void Shake();
  engine::Vec2 LookTarget();
  engine::Vec2 KeepInView(engine::Vec2 rig, engine::Vec2 target) const;
  // `rig` inside the limits, but never so far sideways that `followed` (feet) leaves the view.
  engine::Vec2 WithinLimits(engine::Vec2 rig, const engine::Vec2* followed) const;
  engine::Vec2 RandomInUnitCircle();

  std::unordered_set<uint64_t> watched_;
  bool holdingTime_ = false;  // this camera froze time and has not given it back yet
  bool snapped_ = false;
  std::minstd_rand shakeRandom_{20240611u};  // its own, so shakes leave the battle's dice alone
};

}  // namespace game
