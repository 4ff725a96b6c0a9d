#pragma once
// Queries against a scene's physics world, filtered by layer masks.
//
// Result order is stable and documented:
// - overlaps: nearest first by the distance from the query's centre (or point) to the
//   centre of the collider's bounds, ties by collider creation order;
// - casts: by distance along the cast, ties by collider creation order.
// Each collider is reported once. The layer tested is the collider's object layer at
// the moment of the query. Queries see the world as of the last physics step, plus
// colliders created, changed or removed since.
//
// The *NonAlloc forms fill a caller-owned vector (cleared first) and return the count,
// so a query every frame allocates nothing once the vector has grown.
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Scene;
class Transform;

enum class QueryTriggers { UseGlobal, Collide, Ignore };

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  Vec2 point;    // world, metres
  Vec2 normal;   // surface normal at the point
  Vec2 centroid; // where the cast shape's centre was at the hit (the point for rays)
  float distance = 0.0f;  // along the cast, metres
  float fraction = 0.0f;  // distance / cast length
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  // Rays and casts accept an infinite distance; it is capped at this many metres.
  static constexpr float kMaxDistance = 100000.0f;

  static Collider2D* OverlapPoint(Scene& scene, Vec2 point, LayerMask mask = LayerMask::All(),
                                  QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider2D*> OverlapPointAll(Scene& scene, Vec2 point, LayerMask mask = LayerMask::All(),
                                                  QueryTriggers triggers = QueryTriggers::UseGlobal);

  static Collider2D* OverlapCircle(Scene& scene, Vec2 center, float radius, LayerMask mask = LayerMask::All(),
                                   QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider2D*> OverlapCircleAll(Scene& scene, Vec2 center, float radius,
                                                   LayerMask mask = LayerMask::All(),
                                                   QueryTriggers triggers = QueryTriggers::UseGlobal);
  static int OverlapCircleNonAlloc(Scene& scene, Vec2 center, float radius, LayerMask mask,
                                   std::vector<Collider2D*>& results,
                                   QueryTriggers triggers = QueryTriggers::UseGlobal);

  // `size` is the full width and height; `angle` in degrees, counter-clockwise.
  static Collider2D* OverlapBox(Scene& scene, Vec2 center, Vec2 size, float angle, LayerMask mask = LayerMask::All(),
                                QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider2D*> OverlapBoxAll(Scene& scene, Vec2 center, Vec2 size, float angle,
                                                LayerMask mask = LayerMask::All(),
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
  static int OverlapBoxNonAlloc(Scene& scene, Vec2 center, Vec2 size, float angle, LayerMask mask,
                                std::vector<Collider2D*>& results, QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Whether the overlap of the same shape would hold a collider of `owner` (on the object
  // itself or a descendant): the answer without the list and its order, which a check
  // on one known target does not need.
  static bool OverlapCircleFinds(Scene& scene, Vec2 center, float radius, LayerMask mask, const GameObject& owner,
                                 QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool OverlapBoxFinds(Scene& scene, Vec2 center, Vec2 size, float angle, LayerMask mask,
                              const GameObject& owner, QueryTriggers triggers = QueryTriggers::UseGlobal);

  // The nearest hit; an empty hit when nothing is hit. A ray starting inside a collider
  // hits it at distance 0 (normal against the direction) when queriesStartInColliders.
  static RaycastHit2D Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance = kMaxDistance,
                              LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<RaycastHit2D> RaycastAll(Scene& scene, Vec2 origin, Vec2 direction,
                                              float distance = kMaxDistance, LayerMask mask = LayerMask::All(),
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  static int RaycastNonAlloc(Scene& scene, Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                             std::vector<RaycastHit2D>& results, QueryTriggers triggers = QueryTriggers::UseGlobal);

  static RaycastHit2D BoxCast(Scene& scene, Vec2 origin, Vec2 size, float angle, Vec2 direction,
                              float distance = kMaxDistance, LayerMask mask = LayerMask::All(),
                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<RaycastHit2D> BoxCastAll(Scene& scene, Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                              float distance = kMaxDistance, LayerMask mask = LayerMask::All(),
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  static RaycastHit2D CircleCast(Scene& scene, Vec2 origin, float radius, Vec2 direction,
                                 float distance = kMaxDistance, LayerMask mask = LayerMask::All(),
                                 QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<RaycastHit2D> CircleCastAll(Scene& scene, Vec2 origin, float radius, Vec2 direction,
                                                 float distance = kMaxDistance, LayerMask mask = LayerMask::All(),
                                                 QueryTriggers triggers = QueryTriggers::UseGlobal);
};

}  // namespace engine
