#pragma once
// Where the overlap queries look for candidates instead of Box2D's own tree: the world's
// fixtures sorted into their colliders' layers, each layer ordered by the left edge of
// its fixtures' boxes. A query walks only the layers of its mask, and in each only the
// stretch of the (long, flat) stage it covers; a fighter's ground check no longer wades
// through the crowd around its feet, nor a target search through its own side.
//
// The boxes are Box2D's own (b2Fixture::GetAABB, which always holds the current shape),
// read again whenever something may have moved or changed: every world step, every
// change a physics component makes to a body or its fixtures outside a step (those call
// Invalidate), and every layer change of any object. The exact test stays the caller's,
// so the answers are those of a query through Box2D's tree; only the candidates differ.
#include <array>
#include <cstdint>
#include <vector>

class b2Fixture;
class b2QueryCallback;
struct b2AABB;

namespace engine {

class Collider2D;

class QueryIndex {
 public:
  void Invalidate() { stale_ = true; }
  // Calls cb->ReportFixture for every fixture on a layer of `mask` whose box comes
  // within Box2D's box margin of `box`, until it returns false. `colliders` are the
  // world's attached colliders, read when the index was stale.
  void Query(const std::vector<Collider2D*>& colliders, b2QueryCallback* cb, const b2AABB& box, uint32_t mask);

 private:
  struct Entry {
    float minX, maxX, minY, maxY;
    b2Fixture* fixture;
  };
  struct Layer {
    std::vector<Entry> entries;  // by minX
    float widest = 0.0f;         // the widest box, bounding how far left a box meeting a query can start
  };
  void Rebuild(const std::vector<Collider2D*>& colliders);

  std::array<Layer, 32> layers_;
  uint32_t filled_ = 0;  // layers with entries
  uint32_t layerChanges_ = 0;  // GameObject::layerChanges() when built
  bool stale_ = true;
};

}  // namespace engine
