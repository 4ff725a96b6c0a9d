#pragma once
// Base of the collider kinds (BoxCollider2D, CircleCollider2D, CapsuleCollider2D,
// PolygonCollider2D, EdgeCollider2D). A collider takes its layer from its object and
// follows layer changes from the next physics step. It belongs to the nearest
// Rigidbody2D on its object or its parents; without one it gets a static body of its
// own that follows its transform. Scale (a fighter's facing flip included) applies to
// the shape and to the offset.
#include <cstdint>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Axis-aligned bounds in world units.
struct Bounds2D {
  Vec2 center;
  Vec2 extents;  // half the size
  Vec2 min() const { return center - extents; }
  Vec2 max() const { return center + extents; }
  Vec2 size() const { return extents * 2.0f; }
  bool Contains(Vec2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
};

// One convex piece of a collider, in the frame of the body it is attached to.
struct ShapePiece {
  enum Kind : uint8_t { Circle, Polygon, Edge } kind = Polygon;
  int count = 0;  // polygon vertices (3..8) or 2 for an edge
  Vec2 points[8];
  float radius = 0.0f;  // circle
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Whether a PlatformEffector2D on this object decides this collider's contacts.
  bool usedByEffector() const { return usedByEffector_; }
  void SetUsedByEffector(bool used) { usedByEffector_ = used; }
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);

  // The body this collider moves with; null when it stands alone (static).
  Rigidbody2D* attachedRigidbody() const { return attached_; }
  // World bounds of the shape as of the last physics step (or the last change).
  Bounds2D bounds() const;
  // Whether the collider currently takes part in the world (enabled, active, non-empty).
  bool isAttached() const { return !fixtures_.empty(); }
  // True when the world point lies inside the shape.
  bool OverlapPoint(Vec2 worldPoint) const;
  // Whether this collider touches `other` / any collider on `layers`, as of the last step.
  bool IsTouching(const Collider2D& other) const;
  bool IsTouchingLayers(LayerMask layers = LayerMask::All()) const;
  // Creation order, used to break ties in query results.
  uint64_t serial() const { return serial_; }

  template <class C>
  static void Describe(Fields<C>& f) {
    f.Field("offset", &Collider2D::offset_).Range(-Limits::kDistance, Limits::kDistance)
        .Field("isTrigger", &Collider2D::isTrigger_)
        .Field("usedByEffector", &Collider2D::usedByEffector_)
        .Field("friction", &Collider2D::friction_).Range(0, 100)
        .Field("bounciness", &Collider2D::bounciness_).Range(0, 1)
        .Field("density", &Collider2D::density_).Range(0, Limits::kForce);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by the physics layer; not for game code.
  void Attach();
  void Detach();
  void Rebuild();  // shape or scale changed: reshape in place where the pieces allow
  void Refilter();
  b2Body* b2body() const { return body_; }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  bool ownsBody() const { return ownBody_; }
  int cachedLayer() const { return layer_; }
  uint32_t cachedChain() const { return chain_; }
  void SetCachedChain(uint32_t c) { chain_ = c; }
  // Whether any component on this collider's object or its body's object is more than
  // physics, i.e. could want contact callbacks. Cached; refreshed when components change.
  bool WantsContacts();
  uint32_t queryStamp = 0;
  size_t worldIndex = SIZE_MAX;

 protected:
  Collider2D();
  // Appends the collider's convex pieces, with local points mapped by `toBody`.
  virtual void BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const = 0;
  // Shape fields changed: rebuild if attached.
  void ShapeChanged();

  Vec2 offset_{};
  bool isTrigger_ = false;
  bool usedByEffector_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  float density_ = 1.0f;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  Rigidbody2D* FindBody() const;
  Affine2 ToBodyFrame() const;
  void CreateFixtures(const std::vector<ShapePiece>& pieces);
  bool ReshapeInPlace(const std::vector<ShapePiece>& pieces);

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  bool ownBody_ = false;
  Rigidbody2D* attached_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  int layer_ = 0;
  uint32_t chain_ = 0;  // own static body: versions up to the root; attached: up to the body's object
  uint64_t serial_ = 0;
  // What WantsContacts last looked at: component counts and last components of both objects.
  size_t seenOwn_ = SIZE_MAX, seenBody_ = SIZE_MAX;
  const Component* seenOwnLast_ = nullptr;
  const Component* seenBodyLast_ = nullptr;
  bool wantsContacts_ = true;
};

}  // namespace engine
