#pragma once
// The physics of one scene: a Box2D world stepped at the fixed step (so a time scale of
// 0 stops it), synchronised with the transforms, and the contact callbacks.
//
// Contacts found during a step are queued and delivered after it, when Box2D is
// unlocked: first the enters and exits in the order Box2D found them, then a stay for
// every contact that continues. Each side is told on its collider's object and, when
// different, on its body's object, to enabled components of active objects only.
// Contacts ended outside a step (a collider disabled, an object deactivated or
// destroyed) are delivered at once to the side that stays; the side going away is not
// told. Callbacks may destroy, deactivate or create anything.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/QueryIndex.h"

class b2World;
class b2Contact;
class b2Fixture;
class b2QueryCallback;
struct b2AABB;

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld final : public SceneSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // Before other systems' fixed-step work.
  int order() const override { return -100; }
  void FixedStep(Scene& scene) override;
  void OnObjectRemoved(GameObject& object) override;
  // Before drawing (ahead of the renderer): interpolated bodies show their blended pose.
  void Render(Scene& scene) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  b2World& world() { return *world_; }
  // Steps taken so far.
  uint64_t stepCount() const { return steps_; }

  // Called by the physics components; not for game code.
  void Register(Rigidbody2D* body);
  void Unregister(Rigidbody2D* body);
  void Register(Collider2D* collider);
  void Unregister(Collider2D* collider);
  uint64_t NextSerial() { return ++serial_; }
  uint32_t NextQueryStamp() { return ++queryStamp_; }
  // Delivers contacts that ended outside a step (a no-op inside a step).
  void FlushOutsideStep();
  void MarkPassing(b2Contact* contact);
  // Something moved, reshaped, switched or removed a fixture outside a step.
  void FixturesChanged() { index_.Invalidate(); }
  // Every fixture on a layer of `mask` whose box may meet `box` goes to cb->ReportFixture
  // (the overlap queries' candidates; see QueryIndex.h).
  void QueryCandidates(b2QueryCallback* cb, const b2AABB& box, LayerMask mask) {
    index_.Query(colliders_, cb, box, mask.bits);
  }
  bool stepping() const { return stepping_; }

  struct Listener;
  struct QueuedContact {
    enum Kind : uint8_t { Enter, Stay, Exit } kind = Enter;
    bool trigger = false;
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> bodyA, bodyB;  // empty for standalone colliders
    Vec2 velocityA, velocityB;
    Vec2 normal;  // from a towards b
    int pointCount = 0;
    Vec2 points[2];
    float separations[2] = {0, 0};
  };

 private:
  friend struct Listener;
  void QueueContact(b2Contact* contact, QueuedContact::Kind kind);
  void Dispatch();
  void Deliver(const QueuedContact& e, bool aReceives);
  bool Removing(const GameObject& g) const;

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<QueuedContact> queue_;    // found during a step; reused every step
  std::vector<QueuedContact> outside_;  // ended outside a step, awaiting their flush
  std::vector<b2Contact*> begun_;     // contacts that began in the current step
  std::vector<b2Contact*> passing_;   // one-way contacts currently let through
  std::vector<b2Contact*> freshOneWay_;  // one-way contacts that began in the current step
  std::vector<Collider2D*> reattach_;  // colliders that changed body, reused
  std::vector<ObjectId> removing_;    // objects leaving the scene during this frame
  QueryIndex index_;
  Scene* scene_ = nullptr;
  uint64_t serial_ = 0;
  uint64_t steps_ = 0;
  uint32_t queryStamp_ = 0;
  uint32_t matrixRevision_ = 0;
  size_t dispatchPos_ = SIZE_MAX;  // entry of queue_ being delivered
  bool stepping_ = false;
};

}  // namespace engine
