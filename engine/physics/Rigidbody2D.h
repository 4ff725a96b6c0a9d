#pragma once
// A body in the scene's physics world, at its object's position and rotation. The
// world writes the simulated pose back to the transform after every physics step, and
// a pose written to the transform directly (dashes, scripted walks, teleports) is
// taken over by the body at the next step. Forces added between two steps (from any
// number of frame updates) all act in the next step.
#include <cstdint>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };
// Interpolate: between steps the transform shows the body blended from its previous
// to its latest step pose, so a 50 Hz simulation moves smoothly on a 60 Hz display.
// The transform then lags the simulation by up to one step (0.02 s).
enum class RigidbodyInterpolation2D { None, Interpolate };

class Rigidbody2D final : public Component {
 public:
  // One Box2D body per object: a second would fight the first for the transform.
  static constexpr bool kOnePerObject = true;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  // m/s
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // degrees/s, counter-clockwise positive
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Force (newtons) acts over the next physics step; an impulse (N*s) changes the
  // velocity at once.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  // N*m (Force) or N*m*s (Impulse).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // kg. The shapes only place the centre of mass and the inertia.
  float mass() const { return mass_; }
  void SetMass(float kg);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // Off: the body and its colliders leave the simulation (contacts end) but keep their state.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  // Linear and angular damping, 1/s.
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  CollisionDetectionMode2D collisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetectionMode2D mode);
  RigidbodyInterpolation2D interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }

  // World position of the body (the object's position), metres.
  Vec2 position() const;
  // Teleports body and transform at once.
  void SetPosition(Vec2 p);
  // degrees
  float rotation() const;
  void SetRotation(float degrees);
  // Moves there during the next physics step, pushing what is in the way (kinematic
  // platforms, scripted moves); the velocity is left as it was afterwards. A move of
  // more than 1.8 m in one step is a teleport (Box2D caps the distance a step covers).
  void MovePosition(Vec2 p);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  // Lets the body fall through the one-way platforms it stands on now; it collides with
  // each of them again once it has left it (is below it).
  void DropThroughPlatforms();

  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  template <class C>
  static void Describe(Fields<C>& f) {
    f.Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("mass", &Rigidbody2D::mass_).Range(0, Limits::kForce)
        .Field("gravityScale", &Rigidbody2D::gravityScale_).Range(-100, 100)
        .Field("drag", &Rigidbody2D::drag_).Range(0, 1000)
        .Field("angularDrag", &Rigidbody2D::angularDrag_).Range(0, 1000)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
        .Field("simulated", &Rigidbody2D::simulated_)
        .Field("collisionDetection", &Rigidbody2D::collisionDetection_)
        .Field("interpolation", &Rigidbody2D::interpolation_);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by the physics layer; not for game code.
  b2Body* b2body() const { return body_; }
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void ApplyMass();
  void Release();  // the object leaves the scene: drop the body and the colliders' fixtures
  // Before a step: take over a pose written to the transform, start a pending move.
  void PreStep(float dt);
  // After a step: write the pose back, end a pending move.
  void PostStep();
  // Before drawing: show the pose `alpha` (0..1) of the way from the previous step's.
  void ShowInterpolated(float alpha);
  Vec2 cachedScale() const { return scale_; }
  size_t worldIndex = SIZE_MAX;

 private:
  friend class PhysicsWorld;
  void CreateBody();
  void SyncFromTransform();
  void ClaimColliders();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  uint32_t chain_ = 0;  // transform versions when the pose was last exchanged
  Vec2 scale_{1, 1};
  bool moving_ = false;
  Vec2 moveTarget_{};
  Vec2 velocityBeforeMove_{};
  float angularBeforeMove_ = 0.0f;
  Vec2 previousPosition_{};  // pose before the last step, for interpolation
  float previousAngle_ = 0.0f;
  uint32_t shownChain_ = 0;  // transform versions right after showing an interpolated pose
  bool shown_ = false;
};

}  // namespace engine

SIDEBRAWL_ENUM_NAMES(engine::RigidbodyType2D, "Dynamic", "Kinematic", "Static");
SIDEBRAWL_ENUM_NAMES(engine::ForceMode2D, "Force", "Impulse");
SIDEBRAWL_ENUM_NAMES(engine::CollisionDetectionMode2D, "Discrete", "Continuous");
SIDEBRAWL_ENUM_NAMES(engine::RigidbodyInterpolation2D, "None", "Interpolate");
