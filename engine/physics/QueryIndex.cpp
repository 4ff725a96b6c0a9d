#include "engine/physics/QueryIndex.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"

namespace engine {

void QueryIndex::Rebuild(const std::vector<Collider2D*>& colliders) {
  for (int l = 0; l < 32; ++l)
    if (filled_ & (1u << l)) {
      layers_[l].entries.clear();
      layers_[l].widest = 0.0f;
    }
  filled_ = 0;
  for (Collider2D* c : colliders) {
    const int layer = c->gameObject().layer();
    if (layer < 0 || layer >= 32) continue;  // no mask holds it
    for (b2Fixture* f : c->fixtures()) {
      // A disabled body's fixtures are out of the broad phase: no query finds them.
      if (!f->GetBody()->IsEnabled()) continue;
      b2AABB box = f->GetAABB(0);
      for (int k = 1; k < f->GetShape()->GetChildCount(); ++k) box.Combine(f->GetAABB(k));
      Layer& L = layers_[layer];
      L.entries.push_back({box.lowerBound.x, box.upperBound.x, box.lowerBound.y, box.upperBound.y, f});
      L.widest = std::max(L.widest, box.upperBound.x - box.lowerBound.x);
      filled_ |= 1u << layer;
    }
  }
  for (int l = 0; l < 32; ++l)
    if (filled_ & (1u << l))
      std::sort(layers_[l].entries.begin(), layers_[l].entries.end(),
                [](const Entry& a, const Entry& b) { return a.minX < b.minX; });
  layerChanges_ = GameObject::layerChanges();
  stale_ = false;
}

void QueryIndex::Query(const std::vector<Collider2D*>& colliders, b2QueryCallback* cb, const b2AABB& box,
                       uint32_t mask) {
  if (stale_ || layerChanges_ != GameObject::layerChanges()) Rebuild(colliders);
  // Box2D's tree reports what its boxes, fattened by this margin, touch; a shape that
  // passes the exact test is well inside that, float rounding far along the street too.
  constexpr float kMargin = b2_aabbExtension;
  const float lowX = box.lowerBound.x - kMargin, highX = box.upperBound.x + kMargin;
  const float lowY = box.lowerBound.y - kMargin, highY = box.upperBound.y + kMargin;
  // A box with a NaN in it passes every comparison of Box2D's tree test: everything is a candidate.
  const bool everything = !(lowX <= highX && lowY <= highY);
  for (uint32_t bits = mask & filled_; bits; bits &= bits - 1) {
    const Layer& L = layers_[__builtin_ctz(bits)];
    auto it = L.entries.begin();
    if (!everything)
      it = std::lower_bound(L.entries.begin(), L.entries.end(), lowX - L.widest,
                            [](const Entry& e, float x) { return e.minX < x; });
    for (; it != L.entries.end(); ++it) {
      if (!everything) {
        if (it->minX > highX) break;
        if (it->maxX < lowX || it->minY > highY || it->maxY < lowY) continue;
      }
      if (!cb->ReportFixture(it->fixture)) return;
    }
  }
}

}  // namespace engine
