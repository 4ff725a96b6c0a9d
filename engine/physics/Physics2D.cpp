#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/B2Util.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
using namespace physics_detail;

namespace {

// The fixture's user data holds the collider's address as an integer; zero comes back as null,
// which callers check for.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool HitTriggers(QueryTriggers t) {
  return t == QueryTriggers::UseGlobal ? Physics::settings().queriesHitTriggers : t == QueryTriggers::Collide;
}

float CleanDistance(float d) {
  // Written as a negated comparison because every comparison with NaN is false, so a plain d < 0
  // would let NaN through. Infinity passes here and is capped below.
  if (!(d >= 0.0f)) return 0.0f;  // negative or NaN
  return std::min(d, Physics2D::kMaxDistance);
}

// What every query checks before the exact test: layer at query time, triggers, once per collider.
struct QueryFilter {
  LayerMask mask;
  bool triggers;
  // A number taken fresh from the world for a query; a collider carrying it has already been
  // reported by that query.
  uint32_t stamp;
  // Only tests and never writes the stamp. The caller stamps after the exact test succeeds;
  // stamping here would lose a collider whose first fixture passes the filter but misses the
  // shape, while its next one would hit.
  bool Accepts(b2Fixture* f, Collider2D*& c) const {
    c = ColliderOf(f);
    if (!c || c->queryStamp == stamp) return false;
    if (f->IsSensor() && !triggers) return false;
    return mask.Contains(c->gameObject().layer());
  }
};

struct OverlapKey {
  // Squared, which sorts the same as the true distance and saves the square root.
  float distance;
  uint64_t serial;
  Collider2D* collider;
};

// Nearest bounds centre first, then creation order.
void SortOverlaps(Vec2 from, std::vector<Collider2D*>& results) {
  if (results.size() < 2) return;
  static std::vector<OverlapKey> keys;
  keys.clear();
  // Keys are worked out once per collider here, not again in each comparison. The serial settles
  // equal distances, so the order does not depend on how Box2D walks its tree.
  for (Collider2D* c : results) keys.push_back({(c->bounds().center - from).SqrLength(), c->serial(), c});
  std::sort(keys.begin(), keys.end(), [](const OverlapKey& a, const OverlapKey& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.serial < b.serial;
  });
  for (size_t i = 0; i < keys.size(); ++i) results[i] = keys[i].collider;
}

void SortHits(std::vector<RaycastHit2D>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    // The tie-break reads the collider, so entries with a null collider must not get this far.
    return a.distance != b.distance ? a.distance < b.distance : a.collider->serial() < b.collider->serial();
  });
}

// Overlap of a query shape placed at `xf`.
// The core (skin left out) of a polygon that is a box its transform keeps axis-aligned:
// most colliders and query areas are, and two such boxes need no general distance test.
bool AxisBoxCore(const b2Shape* s, const b2Transform& xf, b2AABB& core) {
  if (s->m_type != b2Shape::e_polygon || xf.q.s != 0.0f) return false;
  const auto* p = static_cast<const b2PolygonShape*>(s);
  if (p->m_count != 4) return false;
  for (int i = 0; i < 4; ++i)
    if (p->m_normals[i].x != 0.0f && p->m_normals[i].y != 0.0f) return false;
  core.lowerBound = core.upperBound = b2Mul(xf, p->m_vertices[0]);
  for (int i = 1; i < 4; ++i) {
    const b2Vec2 v = b2Mul(xf, p->m_vertices[i]);
    core.lowerBound = b2Min(core.lowerBound, v);
    core.upperBound = b2Max(core.upperBound, v);
  }
  return true;
}

// How far from the edge of touching a shortcut must be to answer for b2TestOverlap.
// Box2D measures in world coordinates, which far along the street are rounded to some
// hundredths of a millimetre, so the margin grows with the distance from the origin.
float RoundingMargin(b2Vec2 near) { return 1e-5f + 1e-6f * std::max(std::fabs(near.x), std::fabs(near.y)); }

// Whether two box cores with skins `skin` apart touch: 1 yes, 0 no, -1 too close to the
// skin's rounded corners (or to the edge of touching) to tell without the general test.
int BoxesTouch(const b2AABB& a, const b2AABB& b, float skin) {
  const float kMargin = RoundingMargin(b.lowerBound);
  const float gx = std::max(a.lowerBound.x - b.upperBound.x, b.lowerBound.x - a.upperBound.x);
  const float gy = std::max(a.lowerBound.y - b.upperBound.y, b.lowerBound.y - a.upperBound.y);
  if (gx > skin + kMargin || gy > skin + kMargin) return 0;
  if ((gx <= 0.0f && gy < skin - kMargin) || (gy <= 0.0f && gx < skin - kMargin)) return 1;
  return -1;
}

// Whether a circle of radius `reach` (its own radius plus the box's skin) about `centre`
// touches a box core: 1 yes, 0 no, -1 too near the edge of touching to tell without the
// general test.
int CircleTouchesBox(const b2AABB& core, b2Vec2 centre, float reach) {
  const float dx = std::max({core.lowerBound.x - centre.x, centre.x - core.upperBound.x, 0.0f});
  const float dy = std::max({core.lowerBound.y - centre.y, centre.y - core.upperBound.y, 0.0f});
  const float margin = RoundingMargin(centre);
  const float d2 = dx * dx + dy * dy;
  if (reach > margin && d2 < (reach - margin) * (reach - margin)) return 1;
  if (d2 > (reach + margin) * (reach + margin)) return 0;
  return -1;
}

bool IsOrUnder(const Transform& t, const GameObject* owner) {
  for (const Transform* p = &t; p; p = p->parent())
    if (&p->gameObject() == owner) return true;
  return false;
}

struct ShapeOverlap final : b2QueryCallback {
  const b2Shape* shape;
  b2Transform xf;
  QueryFilter filter;
  std::vector<Collider2D*>* out;
  bool queryIsBox = false;
  bool queryIsCircle = false;
  b2AABB queryCore;
  const GameObject* owner = nullptr;  // only this object's colliders, and the first is enough
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c;
    if (!filter.Accepts(f, c)) return true;
    if (owner && !IsOrUnder(c->transform(), owner)) return true;
    const b2Shape* s = f->GetShape();
    const b2Transform& bodyXf = f->GetBody()->GetTransform();
    int touch = -1;
    if (b2AABB core; (queryIsBox || queryIsCircle) && AxisBoxCore(s, bodyXf, core))
      touch = queryIsBox ? BoxesTouch(core, queryCore, s->m_radius + shape->m_radius)
                         : CircleTouchesBox(core, xf.p, s->m_radius + shape->m_radius);
    if (touch < 0) {
      touch = 0;
      for (int child = 0; child < s->GetChildCount(); ++child)
        if (b2TestOverlap(s, child, shape, 0, bodyXf, xf)) {
          touch = 1;
          break;
        }
    }
    if (touch) {
      c->queryStamp = filter.stamp;
      out->push_back(c);
    }
    return !(touch && owner);
  }
};

struct PointOverlap final : b2QueryCallback {
  b2Vec2 point;
  QueryFilter filter;
  std::vector<Collider2D*>* out;
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c;
    // Edge and chain shapes enclose no area, so Box2D's TestPoint is false for them and point
    // queries do not report them.
    if (filter.Accepts(f, c) && f->TestPoint(point)) {
      c->queryStamp = filter.stamp;
      out->push_back(c);
    }
    return true;
  }
};

int Overlap(Scene& scene, const b2Shape& shape, const b2Transform& xf, Vec2 center, LayerMask mask, QueryTriggers t,
            std::vector<Collider2D*>& results, const GameObject* owner = nullptr) {
  results.clear();
  PhysicsWorld* world = scene.FindSystem<PhysicsWorld>();
  if (!world) return 0;
  ShapeOverlap q;
  q.owner = owner;
  q.shape = &shape;
  q.xf = xf;
  q.filter = {mask, HitTriggers(t), world->NextQueryStamp()};
  q.out = &results;
  q.queryIsBox = AxisBoxCore(&shape, xf, q.queryCore);
  // A circle query is centred on its transform (OverlapCircle places it so).
  q.queryIsCircle = shape.m_type == b2Shape::e_circle && static_cast<const b2CircleShape&>(shape).m_p == b2Vec2_zero;
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  world->QueryCandidates(&q, box, mask);
  if (!owner) SortOverlaps(center, results);
  return static_cast<int>(results.size());
}

void MakeBox(Vec2 size, b2PolygonShape& box) {
  // Half extents, with the sign dropped and a floor that keeps the box from collapsing to a line.
  // A size of (2, 0) becomes half extents 1 and 0.0005, a box 1 mm thick.
  float hx = std::max(std::fabs(size.x) * 0.5f, 0.0005f), hy = std::max(std::fabs(size.y) * 0.5f, 0.0005f);
  box.SetAsBox(hx, hy);
}

// Colliders containing `point` become hits at distance 0 when casts start inside.
void AddStartInside(PhysicsWorld& world, Vec2 point, Vec2 dir, const QueryFilter& base,
                    std::vector<RaycastHit2D>& hits) {
  static std::vector<Collider2D*> inside;  // queries never nest: Box2D calls back no game code
  inside.clear();
  PointOverlap q;
  q.point = ToB2(point);
  q.filter = base;
  q.filter.stamp = world.NextQueryStamp();
  q.out = &inside;
  b2AABB box;
  box.lowerBound = q.point - b2Vec2(0.001f, 0.001f);
  box.upperBound = q.point + b2Vec2(0.001f, 0.001f);
  world.QueryCandidates(&q, box, q.filter.mask);
  for (Collider2D* c : inside) {
    auto it = std::find_if(hits.begin(), hits.end(), [c](const RaycastHit2D& h) { return h.collider == c; });
    RaycastHit2D h;
    h.collider = c;
    h.point = point;
    h.centroid = point;
    h.normal = -dir;
    h.distance = 0.0f;
    h.fraction = 0.0f;
    if (it != hits.end()) *it = h;
    else hits.push_back(h);
  }
}

struct RayCollector final : b2RayCastCallback {
  QueryFilter filter;
  std::vector<RaycastHit2D>* hits;
  float length;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(f);
    // Returning -1 makes Box2D pass over this fixture and leave the ray as it is. The stamp is not
    // used here, because a later piece of a collider already hit may be the nearer one, and Box2D
    // does not report fixtures in order of distance.
    if (!c || (f->IsSensor() && !filter.triggers) || !filter.mask.Contains(c->gameObject().layer())) return -1.0f;
    // A collider of several pieces keeps its nearest piece.
    for (auto& h : *hits)
      if (h.collider == c) {
        // On a 10 m ray, a piece at fraction 0.6 followed by one at 0.25 leaves a single hit at
        // 2.5 m. The two null pointers are filled in by FinishHits.
        if (fraction < h.fraction) h = {c, nullptr, nullptr, FromB2(point), FromB2(normal), FromB2(point), fraction * length, fraction};
        return 1.0f;
      }
    hits->push_back({c, nullptr, nullptr, FromB2(point), FromB2(normal), FromB2(point), fraction * length, fraction});
    return 1.0f;  // keep going: every hit is wanted
  }
};

// Sorts, then fills in the body and transform, which the collecting code leaves null. Call it once
// the list is complete.
void FinishHits(std::vector<RaycastHit2D>& hits) {
  SortHits(hits);
  for (auto& h : hits) {
    h.rigidbody = h.collider->attachedRigidbody();
    h.transform = &h.collider->transform();
  }
}

int Cast(Scene& scene, const b2Shape& shape, Vec2 origin, float angle, Vec2 direction, float distance, LayerMask mask,
         QueryTriggers t, std::vector<RaycastHit2D>& hits) {
  hits.clear();
  PhysicsWorld* world = scene.FindSystem<PhysicsWorld>();
  Vec2 dir = direction.Normalized();
  // Without a direction there is nothing to sweep, so the result is empty even if the shape
  // overlaps something where it stands.
  if (!world || dir.SqrLength() == 0.0f || !ToB2(origin).IsValid()) return 0;
  distance = CleanDistance(distance);
  QueryFilter filter{mask, HitTriggers(t), world->NextQueryStamp()};
  b2Transform start(ToB2(origin), b2Rot(angle * kDeg2Rad));
  b2Vec2 translation = ToB2(dir * distance);
  b2AABB a, b;
  shape.ComputeAABB(&a, start, 0);
  b2Transform end(start.p + translation, start.q);
  shape.ComputeAABB(&b, end, 0);
  // The shape slides in a straight line without turning, so the box around its start and end
  // bounds covers the whole path. A circle of radius 0.5 cast 10 m to the right from the origin
  // gives x from -0.5 to 10.5.
  a.Combine(b);

  struct Candidates final : b2QueryCallback {
    std::vector<b2Fixture*>* list;
    bool ReportFixture(b2Fixture* f) override {
      list->push_back(f);
      return true;
    }
  } candidates;
  // Reused between casts to save allocations. The pointers are refilled on each call and mean
  // nothing after it.
  static std::vector<b2Fixture*> found;
  found.clear();
  candidates.list = &found;
  world->world().QueryAABB(&candidates, a);

  // The cast shape is the same for every candidate, so its proxy is built once.
  b2DistanceProxy castProxy;
  castProxy.Set(&shape, 0);
  const bool startInside = Physics::settings().queriesStartInColliders;
  for (b2Fixture* f : found) {
    Collider2D* c;
    if (!filter.Accepts(f, c)) continue;
    const b2Shape* s = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    RaycastHit2D best;
    for (int child = 0; child < s->GetChildCount(); ++child) {
      if (b2TestOverlap(s, child, &shape, 0, xf, start)) {
        if (startInside) best = {c, nullptr, nullptr, origin, -dir, origin, 0.0f, 0.0f};
        break;  // overlapping at the start: the cast cannot leave it, and it is not hit later
      }
      b2ShapeCastInput in;
      // A is the collider's shape, standing still at its body's transform; B is the cast shape,
      // moving by the translation.
      in.proxyA.Set(s, child);
      in.proxyB = castProxy;
      in.transformA = xf;
      in.transformB = start;
      in.translationB = translation;
      b2ShapeCastOutput out;
      if (!b2ShapeCast(&out, &in)) continue;
      // lambda is the part of the translation covered at contact: 0.25 of an 8 m cast is 2 m,
      // which puts the centroid 2 m along dir from the origin.
      float d = out.lambda * distance;
      if (best.collider && d >= best.distance) continue;
      Vec2 n = FromB2(out.normal);
      // After the flip the normal never points along the cast: moving right, a normal of (1, 0)
      // becomes (-1, 0).
      if (Vec2::Dot(n, dir) > 0.0f) n = -n;  // the surface faces the incoming shape
      best = {c, nullptr, nullptr, FromB2(out.point), n, origin + dir * d, d, distance > 0 ? out.lambda : 0.0f};
    }
    if (best.collider) {
      c->queryStamp = filter.stamp;
      hits.push_back(best);
    }
  }
  FinishHits(hits);
  return static_cast<int>(hits.size());
}

template <class T>
T First(const std::vector<T>& v) {
  // An empty list gives a null pointer for colliders, or a RaycastHit2D with no collider, which
  // tests false.
  return v.empty() ? T{} : v.front();
}

}  // namespace

// --- overlaps ---------------------------------------------------------------

std::vector<Collider2D*> Physics2D::OverlapPointAll(Scene& scene, Vec2 point, LayerMask mask, QueryTriggers t) {
  std::vector<Collider2D*> results;
  PhysicsWorld* world = scene.FindSystem<PhysicsWorld>();
  if (!world) return results;
  PointOverlap q;
  q.point = ToB2(point);
  q.filter = {mask, HitTriggers(t), world->NextQueryStamp()};
  q.out = &results;
  b2AABB box;
  box.lowerBound = q.point - b2Vec2(0.001f, 0.001f);
  box.upperBound = q.point + b2Vec2(0.001f, 0.001f);
  world->QueryCandidates(&q, box, mask);
  SortOverlaps(point, results);
  return results;
}

Collider2D* Physics2D::OverlapPoint(Scene& scene, Vec2 point, LayerMask mask, QueryTriggers t) {
  return First(OverlapPointAll(scene, point, mask, t));
}

int Physics2D::OverlapCircleNonAlloc(Scene& scene, Vec2 center, float radius, LayerMask mask,
                                     std::vector<Collider2D*>& results, QueryTriggers t) {
  b2CircleShape circle;
  // Same treatment as box sizes: the sign is dropped, and a zero radius becomes half a millimetre.
  circle.m_radius = std::max(std::fabs(radius), 0.0005f);
  b2Transform xf(ToB2(center), b2Rot(0.0f));
  return Overlap(scene, circle, xf, center, mask, t, results);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Scene& scene, Vec2 center, float radius, LayerMask mask,
                                                     QueryTriggers t) {
  std::vector<Collider2D*> results;
  OverlapCircleNonAlloc(scene, center, radius, mask, results, t);
  return results;
}

Collider2D* Physics2D::OverlapCircle(Scene& scene, Vec2 center, float radius, LayerMask mask, QueryTriggers t) {
  return First(OverlapCircleAll(scene, center, radius, mask, t));
}

int Physics2D::OverlapBoxNonAlloc(Scene& scene, Vec2 center, Vec2 size, float angle, LayerMask mask,
                                  std::vector<Collider2D*>& results, QueryTriggers t) {
  b2PolygonShape box;
  MakeBox(size, box);
  box.m_radius = 0.0f;  // exactly the given size, no skin
  b2Transform xf(ToB2(center), b2Rot(angle * kDeg2Rad));
  return Overlap(scene, box, xf, center, mask, t, results);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Scene& scene, Vec2 center, Vec2 size, float angle, LayerMask mask,
                                                  QueryTriggers t) {
  std::vector<Collider2D*> results;
  OverlapBoxNonAlloc(scene, center, size, angle, mask, results, t);
  return results;
}

Collider2D* Physics2D::OverlapBox(Scene& scene, Vec2 center, Vec2 size, float angle, LayerMask mask,
                                  QueryTriggers t) {
  return First(OverlapBoxAll(scene, center, size, angle, mask, t));
}

bool Physics2D::OverlapCircleFinds(Scene& scene, Vec2 center, float radius, LayerMask mask, const GameObject& owner,
                                   QueryTriggers t) {
  static std::vector<Collider2D*> found;  // queries never nest
  b2CircleShape circle;
  circle.m_radius = std::max(std::fabs(radius), 0.0005f);
  return Overlap(scene, circle, b2Transform(ToB2(center), b2Rot(0.0f)), center, mask, t, found, &owner) > 0;
}

bool Physics2D::OverlapBoxFinds(Scene& scene, Vec2 center, Vec2 size, float angle, LayerMask mask,
                                const GameObject& owner, QueryTriggers t) {
  static std::vector<Collider2D*> found;
  b2PolygonShape box;
  MakeBox(size, box);
  box.m_radius = 0.0f;
  return Overlap(scene, box, b2Transform(ToB2(center), b2Rot(angle * kDeg2Rad)), center, mask, t, found, &owner) > 0;
}

// --- rays -------------------------------------------------------------------

int Physics2D::RaycastNonAlloc(Scene& scene, Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                               std::vector<RaycastHit2D>& results, QueryTriggers t) {
  results.clear();
  PhysicsWorld* world = scene.FindSystem<PhysicsWorld>();
  Vec2 dir = direction.Normalized();
  if (!world || dir.SqrLength() == 0.0f || !ToB2(origin).IsValid()) return 0;
  distance = CleanDistance(distance);
  RayCollector rc;
  // The stamp stays 0 because RayCollector finds repeats by searching the hit list.
  rc.filter = {mask, HitTriggers(t), 0};
  rc.hits = &results;
  rc.length = distance;
  // Far from the origin of the world a short ray rounds to no length at all, which
  // Box2D asserts on; such a ray sees nothing.
  const b2Vec2 from = ToB2(origin), to = ToB2(origin + dir * distance);
  if (distance > 0.0f && to.IsValid() && (to - from).LengthSquared() > 0.0f)
    world->world().RayCast(&rc, from, to);
  // Box2D reports no ray hit on a polygon or circle that contains the start, so those colliders
  // are added separately. It runs after the ray because it may overwrite hits already collected,
  // and before FinishHits so the new ones are sorted too. With distance 0 the ray is skipped and
  // this step alone gives the result.
  if (Physics::settings().queriesStartInColliders) AddStartInside(*world, origin, dir, rc.filter, results);
  FinishHits(results);
  return static_cast<int>(results.size());
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                                LayerMask mask, QueryTriggers t) {
  std::vector<RaycastHit2D> hits;
  RaycastNonAlloc(scene, origin, direction, distance, mask, hits, t);
  return hits;
}

RaycastHit2D Physics2D::Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                QueryTriggers t) {
  // Gathers and sorts every hit before taking the first, so it costs as much as RaycastAll.
  return First(RaycastAll(scene, origin, direction, distance, mask, t));
}

// --- shape casts ------------------------------------------------------------

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Scene& scene, Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance, LayerMask mask, QueryTriggers t) {
  b2PolygonShape box;
  MakeBox(size, box);
  // Drops Box2D's polygon skin, as the box overlap does, so the overlap test at the start uses the
  // given size.
  box.m_radius = 0.0f;
  std::vector<RaycastHit2D> hits;
  Cast(scene, box, origin, angle, direction, distance, mask, t, hits);
  return hits;
}

RaycastHit2D Physics2D::BoxCast(Scene& scene, Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                LayerMask mask, QueryTriggers t) {
  return First(BoxCastAll(scene, origin, size, angle, direction, distance, mask, t));
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Scene& scene, Vec2 origin, float radius, Vec2 direction,
                                                   float distance, LayerMask mask, QueryTriggers t) {
  b2CircleShape circle;
  circle.m_radius = std::max(std::fabs(radius), 0.0005f);
  std::vector<RaycastHit2D> hits;
  // The angle is 0 because turning a circle about its centre changes nothing.
  Cast(scene, circle, origin, 0.0f, direction, distance, mask, t, hits);
  return hits;
}

RaycastHit2D Physics2D::CircleCast(Scene& scene, Vec2 origin, float radius, Vec2 direction, float distance,
                                   LayerMask mask, QueryTriggers t) {
  return First(CircleCastAll(scene, origin, radius, direction, distance, mask, t));
}

}  // namespace engine
